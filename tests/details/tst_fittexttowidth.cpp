/*
 * Checks how text is weighed character by character and how a text too heavy for a label's width
 * is shortened in the middle. The weights in the first table are enough to work out several of the
 * expected strings in the second, so a changed weight can move the cuts there too. Both tests are
 * plain calls with data rows and need no window.
 */
#include "dotwright.h"

#include <QTest>

class TestFitTextToWidth : public QObject {
    Q_OBJECT

private slots:
    void weight_data();
    void weight();
    void fit_data();
    void fit();
};

void TestFitTextToWidth::weight_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("weight");
    QTest::newRow("f of the first class") << "f" << qint64(159);
    QTest::newRow("blank") << " " << qint64(100);
    QTest::newRow("separator") << "/" << qint64(116);
    QTest::newRow("backslash") << "\\" << qint64(116);
    QTest::newRow("small and capital c cedilla") << QStringLiteral("\u00E7\u00C7") << qint64(159 + 197);
    QTest::newRow("capital I is narrow") << "I" << qint64(100);
    QTest::newRow("W @ %") << "W@%" << qint64(3 * 295);
    QTest::newRow("digits") << "1234567890" << qint64(1720);
    // Characters without a weight of their own count 222 each, here an accented letter and a
    // quotation mark.
    QTest::newRow("other characters") << QStringLiteral("\u00E9\"") << qint64(2 * 222);
    QTest::newRow("ellipsis") << "..." << qint64(300);
    QTest::newRow("long folder") << "C:/Program Files/Label Printer Graphics/Logos/" << qint64(6800);
    QTest::newRow("long folder shortened") << "C:/...s/Label Printer Graphics/Logos/" << qint64(5257);
    // 400 * 295 is 118000, more than 16 bits can hold, so the sum must be kept in a wider type.
    QTest::newRow("past 16 bits") << QString(400, u'W') << qint64(400 * 295);
}

void TestFitTextToWidth::weight() {
    QFETCH(QString, text);
    QFETCH(qint64, weight);
    QCOMPARE(Functions::TextWeight(text), weight);
}

void TestFitTextToWidth::fit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint16>("width");
    QTest::addColumn<QString>("expected");
    const QString atLimit = QString(13, u'm') + QString(24, u'i');  // weighs 5286, the limit of 35
    // The whole folder weighs 6800; the shortened one weighs 5257, just under the limit of 5286
    // for width 35.
    QTest::newRow("long folder keeps its drive and end")
        << "C:/Program Files/Label Printer Graphics/Logos/" << qint16(35)
        << "C:/...s/Label Printer Graphics/Logos/";
    QTest::newRow("width 0 gives nothing") << "C:/labels/" << qint16(0) << QString();
    QTest::newRow("negative width gives nothing") << "C:/labels/" << qint16(-3) << QString();
    // Four W weigh 1180, far too much for width 1, but a text this short is returned whole
    // whatever its weight.
    QTest::newRow("four characters stay whole") << "WWWW" << qint16(1) << "WWWW";
    QTest::newRow("light folder stays whole")
        << "/home/labels/logos/" << qint16(35) << "/home/labels/logos/";
    QTest::newRow("weight at the limit stays whole") << atLimit << qint16(35) << atLimit;
    // Three characters stay in front, the dots replace two of the thirteen m, and the remaining
    // eight m and all 25 i follow.
    QTest::newRow("one past the limit is shortened")
        << atLimit + u'i' << qint16(35) << "mmm..." + QString(8, u'm') + QString(25, u'i');
    QTest::newRow("too heavy to shorten stays whole") << "WWWWW" << qint16(5) << "WWWWW";
    // The result weighs 16 * 295 + 300 = 5020; one more W would make 5315 and pass 5286. The full
    // text weighs 35400, above the signed 16-bit maximum of 32767.
    QTest::newRow("weight past 16 bits")
        << QString(120, u'W') << qint16(35) << "WWW..." + QString(13, u'W');
    // The largest qint16 width, with a text weighing 5900000, checks that neither the limit nor
    // the sum overflows.
    QTest::newRow("widest label") << QString(20000, u'W') << qint16(32767)
                                  << "WWW..." + QString(16773, u'W');
}

void TestFitTextToWidth::fit() {
    QFETCH(QString, text);
    QFETCH(qint16, width);
    QFETCH(QString, expected);
    QCOMPARE(Functions::FitTextToWidth(text, width), expected);
}

QTEST_MAIN(TestFitTextToWidth)
#include "tst_fittexttowidth.moc"
