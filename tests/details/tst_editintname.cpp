/*
 * Checks the dialog that edits VarGlobais::InternalName: how a name is split into a text field and
 * a GRF check box, how the two are joined again on OK, and which names are refused. The global is
 * set before the editor is built, and the load test reads the controls without running the dialog.
 * The other tests act from a ModalDriver callback during exec() and compare the global afterwards,
 * with a MessageRecorder in place where messages matter.
 */
#include "dotwright.h"

#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

const QString kRefusal = QStringLiteral(
    "Incorrect internal name :\n   * Cannot be empty;\n   * Can use only letters, numbers and '_'.");

// Typed over the whole text, one key a character; an empty text is a backspace over it.
void typeName(QLineEdit& field, const QString& text) {
    // Both branches count on the whole text being selected, as it is after loading; otherwise the
    // backspace would remove one character and typed keys would be added to the old name.
    if (text.isEmpty()) QTest::keyClick(&field, Qt::Key_Backspace);
    // Each key event carries its character as text. QTest::keyClicks converts to Latin-1 first,
    // which has no U+0131, so the dotless i could not be typed that way.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

}  // namespace

class TestEditIntName : public QObject {
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void accept_data();
    void accept();
    void refuse_data();
    void refuse();
    void cancel_data();
    void cancel();
};

void TestEditIntName::load_data() {
    QTest::addColumn<QString>("internalName");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("grfChecked");
    QTest::newRow("with its extension") << "LOGO.GRF" << "LOGO" << true;
    QTest::newRow("extension in lower case") << "logo.grf" << "logo" << true;
    QTest::newRow("without extension") << "LOGO" << "LOGO" << false;
    QTest::newRow("another extension") << "LOGO.PCX" << "LOGO" << false;
    // The field and the check box look at different ends of the name: the field stops at the first
    // dot and holds "A", while the box is checked because of the final ".GRF". The "B" appears in
    // neither.
    QTest::newRow("cut at the first dot") << "A.B.GRF" << "A" << true;
    QTest::newRow("no name") << "" << "" << false;
}

void TestEditIntName::load() {
    QFETCH(QString, internalName);
    QFETCH(QString, field);
    QFETCH(bool, grfChecked);
    VarGlobais::InternalName = internalName;
    frm_EditIntName editor;
    QCOMPARE(editor.windowTitle(), QStringLiteral("Edit Internal Name"));
    QCOMPARE(ControlOf<QLabel>(editor, "lbl_ActualName")->text(), internalName);
    const QLineEdit* newName = ControlOf<QLineEdit>(editor, "fld_NewName");
    QCOMPARE(newName->text(), field);
    // A full selection lets the first typed key replace the old name, which typeName relies on.
    QCOMPARE(newName->selectedText(), field);
    QCOMPARE(ControlOf<QCheckBox>(editor, "chk_GRF")->isChecked(), grfChecked);
}

void TestEditIntName::accept_data() {
    QTest::addColumn<QString>("internalName");
    QTest::addColumn<QString>("typed");  // null: the field is left as loaded
    QTest::addColumn<bool>("toggleGrf");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("stored");
    QTest::newRow("unchanged") << "LOGO.GRF" << QString() << false << false << "LOGO.GRF";
    QTest::newRow("unchanged by Enter") << "LOGO.GRF" << QString() << false << true << "LOGO.GRF";
    // Loading "LOGO" leaves the box unchecked, so the toggle checks it and OK appends ".GRF". In
    // the next row the same toggle unchecks it and the extension goes.
    QTest::newRow("extension added") << "LOGO" << QString() << true << false << "LOGO.GRF";
    QTest::newRow("extension removed") << "LOGO.GRF" << QString() << true << true << "LOGO";
    // The field loads as "LOGO" with the box unchecked, so OK stores just "LOGO" and ".PCX" is
    // lost though nothing was edited.
    QTest::newRow("other extension lost") << "LOGO.PCX" << QString() << false << false << "LOGO";
    QTest::newRow("lower case kept") << "LOGO.GRF" << "logo_1" << false << false << "logo_1.GRF";
    QTest::newRow("digits and underscore") << "LOGO.GRF" << "_2024" << false << true << "_2024.GRF";
    // Ten letters are typed and the field keeps the first eight, "ABCDEFGH"; the toggled box then
    // adds ".GRF". The limit covers the field alone, not the extension.
    QTest::newRow("at most 8 typed") << "LOGO" << "ABCDEFGHIJ" << true << false << "ABCDEFGH.GRF";
}

void TestEditIntName::accept() {
    QFETCH(QString, internalName);
    QFETCH(QString, typed);
    QFETCH(bool, toggleGrf);
    QFETCH(bool, byEnter);
    QFETCH(QString, stored);
    VarGlobais::InternalName = internalName;
    const MessageRecorder messages;
    frm_EditIntName editor;
    const ModalDriver driver([&](QDialog& dialog) {
        auto* field = ControlOf<QLineEdit>(dialog, "fld_NewName");
        // Null and empty differ here: null skips the typing, while an empty string would make
        // typeName erase the field.
        if (!typed.isNull()) typeName(*field, typed);
        if (toggleGrf) ControlOf<QCheckBox>(dialog, "chk_GRF")->click();
        if (byEnter) QTest::keyClick(field, Qt::Key_Return);
        else ControlOf<QAbstractButton>(dialog, "btn_OK")->click();
    });
    QCOMPARE(editor.exec(), int(QDialog::Accepted));
    // An accepted name must raise no message at all.
    QCOMPARE(messages.Lines(), QStringList());
    QCOMPARE(VarGlobais::InternalName, stored);
}

void TestEditIntName::refuse_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("blank") << "my logo";
    QTest::newRow("hyphen") << "my-logo";
    QTest::newRow("empty") << "";
    // A dot is refused even though stored names have one, because the extension comes from the
    // check box and not from the field.
    QTest::newRow("dot") << "logo.1";
    QTest::newRow("accented letter") << QStringLiteral("caf\u00E9");
    // U+0131 becomes a plain "I" in upper case, so a check made on the upper-cased name would let
    // it through.
    QTest::newRow("dotless i, a capital I in upper case") << QStringLiteral("\u0131con");
}

void TestEditIntName::refuse() {
    QFETCH(QString, typed);
    VarGlobais::InternalName = QStringLiteral("LOGO.GRF");
    const MessageRecorder messages;
    frm_EditIntName editor;
    bool stayedOpen = false;
    QString fieldAfter;
    QString selectedAfter;
    bool focusedAfter = false;
    const ModalDriver driver([&](QDialog& dialog) {
        auto* field = ControlOf<QLineEdit>(dialog, "fld_NewName");
        typeName(*field, typed);
        // Unlike click(), a mouse click can move the focus to the button, so the later focus check
        // shows that the dialog gave it back to the field.
        QTest::mouseClick(ControlOf<QAbstractButton>(dialog, "btn_OK"), Qt::LeftButton);
        // Lets events posted by the click take effect before the state is read, such as a close
        // that has only been queued.
        QCoreApplication::processEvents();
        // Being the active modal widget also means that no message box is still open above the
        // dialog.
        stayedOpen = QApplication::activeModalWidget() == &dialog && dialog.isVisible();
        fieldAfter = field->text();
        selectedAfter = field->selectedText();
        focusedAfter = dialog.focusWidget() == field;
        // The refused dialog is still open, so it has to be cancelled for exec() to return.
        ControlOf<QAbstractButton>(dialog, "btn_Cancel")->click();
    });
    editor.exec();
    // These checks wait until exec() has returned: a failing one returns at once, and inside the
    // callback that would skip the Cancel click.
    QVERIFY(stayedOpen);
    QCOMPARE(fieldAfter, typed);
    // The refused text is left in place and wholly selected, ready to be typed over; for the empty
    // row both strings are empty.
    QCOMPARE(selectedAfter, typed);
    QVERIFY(focusedAfter);
    // Exactly one message is expected, recorded as text, number and title joined by "|".
    QCOMPARE(messages.Lines(), QStringList{kRefusal + "|16|Edit Internal Name"});
    QCOMPARE(VarGlobais::InternalName, QStringLiteral("LOGO.GRF"));
}

void TestEditIntName::cancel_data() {
    QTest::addColumn<Closing>("how");
    QTest::newRow("Cancel button") << Closing::CancelButton;
    QTest::newRow("Escape") << Closing::Escape;
    QTest::newRow("close box") << Closing::CloseBox;
}

void TestEditIntName::cancel() {
    QFETCH(Closing, how);
    VarGlobais::InternalName = QStringLiteral("LOGO.GRF");
    frm_EditIntName editor;
    const ModalDriver driver([&](QDialog& dialog) {
        auto* field = ControlOf<QLineEdit>(dialog, "fld_NewName");
        QTest::keyClicks(field, QStringLiteral("OTHER"));
        CloseWindow(dialog, how, "btn_Cancel");
    });
    QCOMPARE(editor.exec(), int(QDialog::Rejected));
    QCOMPARE(VarGlobais::InternalName, QStringLiteral("LOGO.GRF"));
}

QTEST_MAIN(TestEditIntName)
#include "tst_editintname.moc"
