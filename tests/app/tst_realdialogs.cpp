/*
 * Drives the file dialog and message box that really appear on screen and checks what they hand
 * back. A test sets up a CommonDialog, a main window or a question, creates a ModalDriver with a
 * callback, and then makes the call that blocks until the box closes. Meanwhile the callback types
 * or clicks in the box and leaves what it saw in captured locals. The assertions after the
 * blocking call compare those locals and the returned values, so the driver has to exist before
 * that call.
 */
#include "dotwright.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

namespace {

// Descriptions and patterns alternate between the bars, so the parts at 0, 2, 4 and so on name the
// types. FilterIndex counts these pairs from 1: here 1 is GRF and 5 is all graphic files, while
// kSaveFilter ends at 2.
const QString kOpenFilter = QStringLiteral(
    "GRF files (*.grf)|*.grf|Windows BMP files (*.bmp)|*.bmp|GIF files (*.gif)|*.gif|"
    "JPEG files (*.jpg)|*.jpg|All graphic files (*.grf,*.bmp,*.gif,*.jpg)|*.jpg;*.bmp;*.gif;*.grf");
const QString kSaveFilter = QStringLiteral("GRF files (*.grf)|*.grf|Windows Bitmap (*.bmp)|*.bmp");

QStringList descriptions(const QString& filter) {
    QStringList shown;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i < parts.size(); i += 2) shown << parts[i];
    return shown;
}

QStringList typeListTexts(const QComboBox& types) {
    QStringList texts;
    for (int i = 0; i < types.count(); ++i) texts << types.itemText(i);
    return texts;
}

// The dialog reacts to what is typed only where it has the keyboard, as on a desktop.
void typeInto(QDialog& dialog, QWidget& control) {
    dialog.activateWindow();
    // Activation is a request that the window system grants later, so the focus is set after the
    // wait. A failed check leaves this helper and not its caller, which goes on sending keys in a
    // test already marked as failed.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    control.setFocus();
}

}  // namespace

// The real file dialog and message box, driven with keys as a user drives them; no seam answers.
class TestRealDialogs : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Forms::SetMsgBoxHandler({});
        Forms::SetFileDialogHandler({});
    }

    void chosenTypeComesBackByItsPlace_data() {
        QTest::addColumn<bool>("forSave");
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("chosen");
        // Opening starts from entry 5, so entry 2 takes three steps up and entry 5 takes none; the
        // save rows cover no step, one down and one up.
        for (int chosen = 1; chosen <= 5; ++chosen)
            QTest::addRow("open, entry %d", chosen) << false << 5 << chosen;
        QTest::newRow("save, GRF as it comes") << true << 1 << 1;
        QTest::newRow("save, bitmap chosen") << true << 1 << 2;
        QTest::newRow("save, back to GRF") << true << 2 << 1;
    }

    void chosenTypeComesBackByItsPlace() {
        QFETCH(bool, forSave);
        QFETCH(int, preset);
        QFETCH(int, chosen);
        const QTemporaryDir folder;
        CommonDialog dialog;
        dialog.Filter = forSave ? kSaveFilter : kOpenFilter;
        dialog.FilterIndex = preset;
        // No file of this name is created, and it has no suffix: ShowOpen has to accept a missing
        // file and hand the name back without adding the type's extension.
        dialog.FileName = folder.filePath(QStringLiteral("picked"));
        QStringList shown;
        const ModalDriver driver([&](QDialog& box) {
            auto* types = ControlOf<QComboBox>(box, "fileTypeCombo");
            auto* name = ControlOf<QLineEdit>(box, "fileNameEdit");
            QVERIFY(types && name);
            shown = typeListTexts(*types);
            typeInto(box, *types);
            const Qt::Key step = chosen > preset ? Qt::Key_Down : Qt::Key_Up;
            for (int moved = 0; moved < std::abs(chosen - preset); ++moved)
                QTest::keyClick(types, step);
            typeInto(box, *name);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QVERIFY(forSave ? dialog.ShowSave() : dialog.ShowOpen());
        // The index is a position, so the box must list the types in the filter's order for it to
        // mean the same entry.
        QCOMPARE(shown, descriptions(dialog.Filter));
        QCOMPARE(dialog.FilterIndex, chosen);
        QCOMPARE(dialog.FileName, folder.filePath(QStringLiteral("picked")));
    }

    // The Open command's real dialog: which files each of its types lists, the default first.
    void openTypesListTheirFiles() {
        const QTemporaryDir folder;
        for (const char* name : {"a.grf", "b.jpeg", "c.jpg", "d.zpl", "e.zpl2", "f.prn", "g.txt", "h.bin"})
            QVERIFY(QFile(folder.filePath(QLatin1String(name))).open(QIODevice::WriteOnly));
        frm_Dotwright window;
        // The preset path makes the dialog start in the temporary folder, whose files the lists
        // below expect.
        window.CommonDialog1().FileName = folder.filePath(QStringLiteral("a.grf"));
        QStringList shown;
        const ModalDriver driver([&](QDialog& box) {
            auto* types = ControlOf<QComboBox>(box, "fileTypeCombo");
            const auto* files = ControlOf<QAbstractItemView>(box, "listView");
            QVERIFY(types && files);
            const auto listed = [files] {
                QStringList names;
                const QModelIndex root = files->rootIndex();
                for (int row = 0; row < files->model()->rowCount(root); ++row)
                    names << files->model()->index(row, 0, root).data().toString();
                names.sort();
                return names.join(u' ');
            };
            const auto showType = [&](int index, const char* expected) {
                // A combo box emits activated for a user's choice and not for setCurrentIndex, so
                // it is emitted here by hand. The folder's list may refresh later, hence the
                // retrying comparison. The index counts from 0, unlike FilterIndex: 4 is the fifth
                // type.
                types->setCurrentIndex(index);
                types->activated(index);
                QTRY_COMPARE(listed(), QLatin1String(expected));
                shown << types->currentText();
            };
            // The default is noted before any change; showType(4) then picks the same type again,
            // which is why its text stands twice in the expected list.
            shown << types->currentText();
            showType(4, "a.grf c.jpg");
            showType(5, "d.zpl e.zpl2 f.prn g.txt");
            showType(6, "a.grf b.jpeg c.jpg d.zpl e.zpl2 f.prn g.txt h.bin");
            box.reject();
        });
        window.findChild<QAbstractButton*>(QStringLiteral("bt_OpenGRF"))->click();
        QCOMPARE(shown, QStringList({"All graphic files (*.grf,*.bmp,*.gif,*.jpg)",
                                     "All graphic files (*.grf,*.bmp,*.gif,*.jpg)",
                                     "ZPL label jobs (*.zpl,*.zpl2,*.prn,*.txt)", "All files (*)"}));
    }

    // Names of blanks alone, also after a folder, come back empty although the call still returns
    // true; blanks around a real name are kept.
    void blankNameComesBackEmpty_data() {
        QTest::addColumn<bool>("forSave");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("handedBack");
        QTest::newRow("open, blanks") << false << "   " << "";
        QTest::newRow("save, blanks") << true << "  " << "";
        QTest::newRow("save, a folder and blanks") << true << "sub/ " << "";
        QTest::newRow("save, a name inside blanks") << true << " a b " << " a b ";
    }

    void blankNameComesBackEmpty() {
        QFETCH(bool, forSave);
        QFETCH(QString, typed);
        QFETCH(QString, handedBack);
        const QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        CommonDialog dialog;
        dialog.Filter = kSaveFilter;
        dialog.FileName = folder.filePath(QStringLiteral("logo.grf"));
        const ModalDriver driver([&](QDialog& box) {
            auto* name = ControlOf<QLineEdit>(box, "fileNameEdit");
            QVERIFY(name);
            typeInto(box, *name);
            // Drops the preset logo.grf, so that the field holds the typed text alone.
            name->clear();
            QTest::keyClicks(name, typed);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QVERIFY(forSave ? dialog.ShowSave() : dialog.ShowOpen());
        // filePath("") would give the folder itself, so an empty expectation is compared as it is.
        QCOMPARE(dialog.FileName, handedBack.isEmpty() ? handedBack : folder.filePath(handedBack));
    }

    // Where staysOpen is false, the disturbance itself answers the box and the pressed button is
    // not clicked.
    void onlyTheButtonsAnswerAQuestion_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<Closing>("disturbance");
        QTest::addColumn<QMessageBox::StandardButton>("pressed");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<int>("result");
        const int question = Forms::StyleCriticalYesNo;
        const int message = Forms::StyleCritical;
        QTest::newRow("question, Escape, then Yes")
            << question << Closing::Escape << QMessageBox::Yes << true << Forms::ResultYes;
        QTest::newRow("question, close box, then No")
            << question << Closing::CloseBox << QMessageBox::No << true << Forms::ResultNo;
        QTest::newRow("message, Escape is OK")
            << message << Closing::Escape << QMessageBox::Ok << false << Forms::ResultOK;
        QTest::newRow("message, close box is OK")
            << message << Closing::CloseBox << QMessageBox::Ok << false << Forms::ResultOK;
    }

    void onlyTheButtonsAnswerAQuestion() {
        QFETCH(int, style);
        QFETCH(Closing, disturbance);
        QFETCH(QMessageBox::StandardButton, pressed);
        QFETCH(bool, staysOpen);
        QFETCH(int, result);
        bool stayed = false;
        const ModalDriver driver([&](QDialog& shown) {
            auto& box = static_cast<QMessageBox&>(shown);
            CloseWindow(box, disturbance);
            stayed = box.isVisible();
            // A box that is still open must be answered, or MsgBox would not return.
            if (stayed) box.button(pressed)->click();
        });
        QCOMPARE(Forms::MsgBox(QStringLiteral("Save changes in logo.grf before exiting?"), style,
                               QStringLiteral("Dotwright 2")),
                 result);
        QCOMPARE(stayed, staysOpen);
    }
};

QTEST_MAIN(TestRealDialogs)
#include "tst_realdialogs.moc"
