/*
 * Checks the colour tolerance dialog through its field and buttons, with
 * VarGlobais::ColorTolerance as the value it loads and stores. A test builds the dialog after the
 * global is set, types into the field, closes it or tries to, and then reads the global back.
 * Messages go to a recorder that is renewed for each test, so a refusal can be compared as text.
 */
#include "dotwright.h"
#include "support/MessageRecorder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestCTolerance : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadSelectsTheCurrentTolerance_data();
    void loadSelectsTheCurrentTolerance();
    void okStoresAToleranceFrom0To100_data();
    void okStoresAToleranceFrom0To100();
    void cancelKeepsTheTolerance();
    void escapeDoesNotCloseAndEnterPressesOk();

private:
    // Gives null if the dialog has no field of that name; callers use the result directly.
    QLineEdit* field(QWidget& dialog) {
        return dialog.findChild<QLineEdit*>(QStringLiteral("fld_CTolerance"));
    }
    QPushButton* button(QWidget& dialog, const char* name) {
        return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    std::optional<MessageRecorder> m_messages;
};

void TestCTolerance::init() {
    m_messages.emplace();
    // No test types a 7, so finding 7 afterwards shows that nothing was stored.
    VarGlobais::ColorTolerance = 7;
}

// Leaves the recorded lines unchecked, as a refused value is expected to produce one.
void TestCTolerance::cleanup() { m_messages.reset(); }

void TestCTolerance::loadSelectsTheCurrentTolerance_data() {
    QTest::addColumn<qint16>("tolerance");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint16(0) << "0";
    QTest::newRow("37") << qint16(37) << "37";
    QTest::newRow("100") << qint16(100) << "100";
}

void TestCTolerance::loadSelectsTheCurrentTolerance() {
    QFETCH(qint16, tolerance);
    QFETCH(QString, text);
    VarGlobais::ColorTolerance = tolerance;
    // Built but not shown: the field must be filled and selected by construction alone.
    frm_CTolerance dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Color Tolerance"));
    QCOMPARE(dialog.size(), QSize(Forms::PixelsX(2865), Forms::PixelsY(2340)));
    QCOMPARE(field(dialog)->text(), text);
    // With the whole text selected, the first key typed replaces the old value.
    QCOMPARE(field(dialog)->selectedText(), text);
    QCOMPARE(field(dialog)->selectionStart(), 0);
    QCOMPARE(field(dialog)->maxLength(), 3);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Color tolerance (0-100)"));
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("Label2"))
                ->text()
                .startsWith(QStringLiteral("Color Tolerance means the acceptable colors")));
    QCOMPARE(button(dialog, "bt_OK")->text(), QStringLiteral("&OK"));
    QCOMPARE(button(dialog, "bt_Cancel")->text(), QStringLiteral("&Cancel"));
    QVERIFY(button(dialog, "bt_OK")->isDefault());
}

void TestCTolerance::okStoresAToleranceFrom0To100_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");  // -1: refused
    QTest::newRow("50 over the selection") << "50" << 50;
    QTest::newRow("100") << "100" << 100;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("101") << "101" << -1;
    QTest::newRow("-1") << "-1" << -1;
    QTest::newRow("999") << "999" << -1;
    // Halves go to the even neighbour: 2.5 and 1.5 both give 2, and 0.5 gives 0.
    QTest::newRow("2.5") << "2.5" << 2;
    QTest::newRow("1.5") << "1.5" << 2;
    QTest::newRow("0.5") << "0.5" << 0;
    // Text without a number counts as 0 and is accepted, not refused.
    QTest::newRow("no number") << "ab" << 0;
    // The field holds three characters, so the last 0 is dropped and 100 is stored.
    QTest::newRow("longer than three") << "1000" << 100;
}

void TestCTolerance::okStoresAToleranceFrom0To100() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    frm_CTolerance dialog;
    dialog.show();
    // Typing replaces the selected 7; were it not selected, 50 would be added to it.
    QTest::keyClicks(field(dialog), typed);
    QTest::mouseClick(button(dialog, "bt_OK"), Qt::LeftButton);
    if (stored >= 0) {
        QVERIFY(m_messages->Lines().isEmpty());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(VarGlobais::ColorTolerance, qint16(stored));
        return;
    }
    // A refusal keeps the dialog open with the typed text focused and selected, ready to be
    // overtyped, and leaves the stored value alone. The text is compared with what was typed, so
    // refused rows must fit the three characters.
    QCOMPARE(m_messages->Lines(),
             QStringList{"Color tolerance must be a number (0-100).|16|Color Tolerance"});
    QVERIFY(dialog.isVisible());
    QCOMPARE(field(dialog)->text(), typed);
    QCOMPARE(field(dialog)->selectedText(), typed);
    QCOMPARE(dialog.focusWidget(), field(dialog));
    QCOMPARE(VarGlobais::ColorTolerance, qint16(7));
}

void TestCTolerance::cancelKeepsTheTolerance() {
    frm_CTolerance dialog;
    dialog.show();
    QTest::keyClicks(field(dialog), QStringLiteral("50"));
    QTest::mouseClick(button(dialog, "bt_Cancel"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(VarGlobais::ColorTolerance, qint16(7));
}

void TestCTolerance::escapeDoesNotCloseAndEnterPressesOk() {
    frm_CTolerance dialog;
    dialog.show();
    // QDialog normally rejects on Escape, so staying visible is behaviour particular to this
    // dialog.
    QTest::keyClick(field(dialog), Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QTest::keyClicks(field(dialog), QStringLiteral("42"));
    // Return goes from the field to the default button, bt_OK, which stores 42 and closes.
    QTest::keyClick(field(dialog), Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(VarGlobais::ColorTolerance, qint16(42));
}

QTEST_MAIN(TestCTolerance)
#include "tst_ctolerance.moc"
