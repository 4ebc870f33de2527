/*
 * Checks the text Functions::DotsToMm gives for a number of dots at 8 and at 12 dots per
 * millimetre. The text has two decimals, cut and not rounded, after a comma whatever the locale,
 * and drops the zero before the comma for values between 0 and 1. The conversion needs no window,
 * so the program runs without a GUI application.
 */
#include "dotwright.h"

#include <QLocale>
#include <QtTest>

class tst_DotsToMm : public QObject {
    Q_OBJECT

private slots:
    void millimetres_data();
    void millimetres();
    void commaWhateverTheLocale();
};

void tst_DotsToMm::millimetres_data() {
    QTest::addColumn<double>("dots");
    QTest::addColumn<QString>("at8");
    QTest::addColumn<QString>("at12");
    QTest::newRow("nothing") << 0.0 << "0,00"
                             << "0,00";
    // 1 / 8 is 0.125 and 1 / 12 is 0.083, cut to ,12 and ,08.
    QTest::newRow("1") << 1.0 << ",12"
                       << ",08";
    QTest::newRow("3") << 3.0 << ",37"
                       << ",25";
    QTest::newRow("4") << 4.0 << ",50"
                       << ",33";
    QTest::newRow("8") << 8.0 << "1,00"
                       << ",66";
    QTest::newRow("12") << 12.0 << "1,50"
                        << "1,00";
    QTest::newRow("16") << 16.0 << "2,00"
                        << "1,33";
    QTest::newRow("100") << 100.0 << "12,50"
                         << "8,33";
    QTest::newRow("101") << 101.0 << "12,62"
                         << "8,41";
    QTest::newRow("600") << 600.0 << "75,00"
                         << "50,00";
    // 180,000,000 mm is 18,000,000,000 hundredths, too many for 32 bits.
    QTest::newRow("far over the limit") << 1440000000.0 << "180000000,00"
                                        << "120000000,00";
    // 7 / 8 is 0.875, which rounding would turn into ,88.
    QTest::newRow("7 dots cut, not rounded") << 7.0 << ",87"
                                             << ",58";
}

void tst_DotsToMm::millimetres() {
    QFETCH(double, dots);
    QFETCH(QString, at8);
    QFETCH(QString, at12);
    QCOMPARE(Functions::DotsToMm(dots, 8), at8);
    QCOMPARE(Functions::DotsToMm(dots, 12), at12);
}

void tst_DotsToMm::commaWhateverTheLocale() {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString english = Functions::DotsToMm(101, 8);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString german = Functions::DotsToMm(1001, 8);
    // Restored before the comparisons, since a failing QCOMPARE leaves the function at once.
    QLocale::setDefault(previous);
    QCOMPARE(english, QStringLiteral("12,62"));
    QCOMPARE(german, QStringLiteral("125,12"));
}

QTEST_GUILESS_MAIN(tst_DotsToMm)
#include "tst_dotstomm.moc"
