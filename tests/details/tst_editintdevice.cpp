/*
 * Drives the device dialog through a real modal exec() and checks how VarGlobais::DeviceCode
 * decides the selected option and what is written back. Each test sets that global, builds the
 * editor and gives a ModalDriver the callback that works the dialog while exec() runs. The outcome
 * is then read from the return value of exec() and from the same global, so the order of these
 * steps matters.
 */
#include "dotwright.h"

#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QTest>

namespace {

const char* const kOptions[] = {"chk_Default", "chk_DRAM", "chk_Optional"};

// The name of the one selected option, empty when none is; fails when more than one is.
QString selectedOption(const QWidget& editor) {
    // Gathers every checked name instead of stopping at the first, so that two checked buttons are
    // noticed. With none checked, value(0) gives a null string, which QCOMPARE takes as equal to
    // "".
    QStringList selected;
    for (const char* name : kOptions)
        if (ControlOf<QRadioButton>(editor, name)->isChecked()) selected << QString::fromLatin1(name);
    if (selected.size() > 1) QTest::qFail("more than one option selected", __FILE__, __LINE__);
    return selected.value(0);
}

}  // namespace

class TestEditIntDevice : public QObject {
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void accept_data();
    void accept();
    void cancel_data();
    void cancel();
};

void TestEditIntDevice::load_data() {
    QTest::addColumn<QString>("deviceCode");
    QTest::addColumn<QString>("selected");
    QTest::newRow("none") << "" << "chk_Default";
    QTest::newRow("DRAM") << "R:" << "chk_DRAM";
    QTest::newRow("DRAM in lower case") << "r:" << "chk_DRAM";
    QTest::newRow("optional memory") << "B:" << "chk_Optional";
    QTest::newRow("optional memory in lower case") << "b:" << "chk_Optional";
    // A letter without an option of its own leaves all three unselected; it does not fall back to
    // chk_Default.
    QTest::newRow("another letter") << "E:" << "";
}

// Read while the window is shown, so that its first focus cannot select an option.
void TestEditIntDevice::load() {
    QFETCH(QString, deviceCode);
    QFETCH(QString, selected);
    VarGlobais::DeviceCode = deviceCode;
    frm_EditIntDevice editor;
    QCOMPARE(editor.windowTitle(), QStringLiteral("Edit Destination Device"));
    QString shownSelected;
    const ModalDriver driver([&](QDialog& dialog) {
        shownSelected = selectedOption(dialog);
        dialog.reject();
    });
    // The callback rejects the dialog, which lets exec() return; the comparison has to wait until
    // then.
    editor.exec();
    QCOMPARE(shownSelected, selected);
}

void TestEditIntDevice::accept_data() {
    QTest::addColumn<QString>("deviceCode");
    QTest::addColumn<QString>("clicked");  // empty: no option clicked
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("stored");
    // Nothing is clicked here, yet OK still rewrites the global: "r:" selects chk_DRAM on load and
    // is stored as "R:".
    QTest::newRow("lower case stored in upper case") << "r:" << "" << false << "R:";
    // With no option selected, OK leaves the code as it was instead of clearing it.
    QTest::newRow("another letter kept") << "E:" << "" << false << "E:";
    QTest::newRow("another letter replaced") << "E:" << "chk_Optional" << true << "B:";
    QTest::newRow("DRAM to none") << "R:" << "chk_Default" << false << "";
    QTest::newRow("none to DRAM") << "" << "chk_DRAM" << true << "R:";
    QTest::newRow("DRAM to optional memory") << "R:" << "chk_Optional" << false << "B:";
}

void TestEditIntDevice::accept() {
    QFETCH(QString, deviceCode);
    QFETCH(QString, clicked);
    QFETCH(bool, byEnter);
    QFETCH(QString, stored);
    VarGlobais::DeviceCode = deviceCode;
    frm_EditIntDevice editor;
    const ModalDriver driver([&](QDialog& dialog) {
        if (!clicked.isEmpty()) {
            auto* option = ControlOf<QRadioButton>(dialog, clicked.toLatin1().constData());
            option->click();
            QCOMPARE(selectedOption(dialog), clicked);
        }
        // Return goes to the dialog and not to a button, so this path depends on the dialog's own
        // handling of the key.
        if (byEnter) QTest::keyClick(&dialog, Qt::Key_Return);
        else ControlOf<QAbstractButton>(dialog, "bt_OK")->click();
    });
    QCOMPARE(editor.exec(), int(QDialog::Accepted));
    QCOMPARE(VarGlobais::DeviceCode, stored);
}

void TestEditIntDevice::cancel_data() {
    QTest::addColumn<Closing>("how");
    QTest::newRow("Cancel button") << Closing::CancelButton;
    QTest::newRow("Escape") << Closing::Escape;
    QTest::newRow("close box") << Closing::CloseBox;
}

void TestEditIntDevice::cancel() {
    QFETCH(Closing, how);
    // Lower case makes a stray write visible: accepting would store "R:" for the loaded option or
    // "B:" for the clicked one, and neither equals "r:".
    VarGlobais::DeviceCode = QStringLiteral("r:");
    frm_EditIntDevice editor;
    const ModalDriver driver([&](QDialog& dialog) {
        ControlOf<QRadioButton>(dialog, "chk_Optional")->click();
        CloseWindow(dialog, how, "bt_Cancel");
    });
    QCOMPARE(editor.exec(), int(QDialog::Rejected));
    QCOMPARE(VarGlobais::DeviceCode, QStringLiteral("r:"));
}

QTEST_MAIN(TestEditIntDevice)
#include "tst_editintdevice.moc"
