/*
 * Presses the window's own buttons to change a document, then undoes and redoes the changes and
 * compares whole snapshots, the title, the modified mark and the drawn dots. The document lives in
 * the VarGlobais globals, and the window's history holds the states to go back to. Dialogs are
 * modal, so a ModalDriver is set up before the click that opens one and does its work while that
 * click is still waiting. Most tests open the logo first, take a snapshot, make a change and end
 * in verifyShown.
 */
#include "dotwright.h"
#include "support/ModalDriver.h"
#include "support/FileFixtures.h"
#include "support/MessageRecorder.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// 16 x 3 dots, two black dots in the middle of the middle row, white margins all round.
const QByteArray kLogo = "~DGR:LOGO.GRF,00006,002,000001800000\r\n";

// The edits that the window offers as steps; make() carries out each one through the controls a
// user would press.
enum class Change { RotateLeft, RotateRight, Crop, Resize, InternalName, Device };

// Reads the document's hex text dot by dot and compares it with the picture, so a step that
// restores the data but forgets to redraw is caught.
bool pictureShowsTheDocument(const PictureBox& picture) {
    using namespace VarGlobais;
    if (picture.size() != QSize(int(ImageWidth), ImageHeight)) return false;
    for (int y = 0; y < ImageHeight; ++y)
        for (int x = 0; x < int(ImageWidth); ++x) {
            // One hex digit holds four dots, the leftmost in its highest bit. In the logo, dot 7
            // of row 1 is in digit 1 * 2 * 2 + 1 = 5, a 1, whose lowest bit is set: black. Dot 8
            // is in digit 6, an 8, whose highest bit is set: black too.
            const int digit = QString(HexData[y * BytesPerRow * 2 + x / 4]).toInt(nullptr, 16);
            const bool black = (digit >> (3 - x % 4) & 1) != 0;
            if (picture.Point(x, y) != (black ? kBlack : kWhite)) return false;
        }
    return true;
}

}  // namespace

// Undo and redo of the shown document, and the mark that follows the saved place in its history.
class TestHistory : public QObject {
    Q_OBJECT

    std::unique_ptr<MessageRecorder> m_recorder;
    // The name the save dialog hands back. While it is empty the dialog counts as cancelled.
    QString m_savedAs;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<frm_Dotwright> m_window;

    DocumentHistory& history() { return m_window->History(); }
    QString title() const { return m_window->windowTitle(); }
    QAbstractButton* button(const char* name) const { return ControlOf<QAbstractButton>(*m_window, name); }
    QString openLogo() {
        const QString path = WriteFixture(*m_folder, QStringLiteral("logo.grf"), kLogo);
        OpenGivenFile(*m_window, path);
        return path;
    }
    QString bitmap(const QString& name) {
        QImage picture(10, 2, QImage::Format_RGB32);
        picture.fill(Qt::black);
        const QString path = m_folder->filePath(name);
        if (!picture.save(path, "BMP")) qFatal("cannot write a fixture");
        return path;
    }
    // Opens the picture and transfers it as it is, or cancels the converter.
    void importBitmap(const QString& path, bool transfer) {
        // Has to exist before the file is opened, since that call does not return until the
        // converter closes.
        const ModalDriver driver([transfer](QDialog& converter) {
            ControlOf<QAbstractButton>(converter, "bt_Convert")->click();
            ControlOf<QAbstractButton>(converter, transfer ? "bt_Transfer" : "bt_Cancel")->click();
        });
        OpenGivenFile(*m_window, path);
    }
    // Opens the details dialog, lets the caller act in it and closes it. The caller's action may
    // open a further dialog with a driver of its own, as editName and editDevice do.
    void throughDetails(const std::function<void(QDialog&)>& act) {
        const ModalDriver driver([&act](QDialog& details) {
            act(details);
            ControlOf<QAbstractButton>(details, "bt_Close")->click();
        });
        button("bt_Details")->click();
    }
    void editName(QDialog& details, const QString& typed) {
        const ModalDriver driver([typed](QDialog& editor) {
            // The typed name has no extension; the program adds it, so SHIP ends up as SHIP.GRF.
            QTest::keyClicks(ControlOf<QLineEdit>(editor, "fld_NewName"), typed);
            ControlOf<QAbstractButton>(editor, "btn_OK")->click();
        });
        ControlOf<QAbstractButton>(details, "bt_EditName")->click();
    }
    void editDevice(QDialog& details, const char* option) {
        const ModalDriver driver([option](QDialog& editor) {
            ControlOf<QRadioButton>(editor, option)->click();
            ControlOf<QAbstractButton>(editor, "bt_OK")->click();
        });
        ControlOf<QAbstractButton>(details, "bt_DestDev")->click();
    }
    // Returns when the change is complete, with the dialogs it needed closed again, so a test can
    // take its snapshot on the next line.
    void make(Change change) {
        switch (change) {
        case Change::RotateLeft: return button("bt_RotLeft")->click();
        case Change::RotateRight: return button("bt_RotRight")->click();
        case Change::Crop: return button("bt_Crop")->click();
        case Change::Resize: {
            const ModalDriver driver([](QDialog& resize) {
                QLineEdit* across = ControlOf<QLineEdit>(resize, "fld_NSizeX");
                // Selects the old width so that the typed 200 replaces it instead of being added
                // to its digits.
                across->selectAll();
                QTest::keyClicks(across, QStringLiteral("200"));
                ControlOf<QAbstractButton>(resize, "bt_OK")->click();
            });
            return button("bt_Redim")->click();
        }
        case Change::InternalName:
            return throughDetails([this](QDialog& details) { editName(details, QStringLiteral("SHIP")); });
        case Change::Device:
            return throughDetails([this](QDialog& details) { editDevice(details, "chk_Optional"); });
        }
    }
    // The undo and redo commands as the context menu lists them, named for their steps.
    QStringList commandTexts() const {
        QStringList texts;
        // Commands that cannot act are not in this list, so an empty result means that there is
        // nothing to undo or redo.
        for (QAction* action : m_window->CommandsThatCanAct())
            if (action->text().startsWith(u"Undo"_s) || action->text().startsWith(u"Redo"_s))
                texts << action->text();
        return texts;
    }
    // Compares data, mark, title and picture in one go. A failed check ends this helper but not
    // the test that called it, so later messages may follow from the first.
    void verifyShown(const DocumentSnapshot& state, qint16 modified, const QString& shownTitle) {
        QVERIFY(DocumentSnapshot::Take() == state);
        QCOMPARE(VarGlobais::Modified, modified);
        QCOMPARE(title(), shownTitle);
        QVERIFY(pictureShowsTheDocument(*m_window->GraphArea()));
    }

private slots:
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        VarGlobais::FilePath.clear();
        m_recorder = std::make_unique<MessageRecorder>();
        // Reads m_savedAs when the dialog is shown, so a test can set the name just before it
        // presses the save button.
        Forms::SetFileDialogHandler([this](CommonDialog& dialog, bool) {
            dialog.FileName = m_savedAs;
            return !m_savedAs.isEmpty();
        });
        m_window = std::make_unique<frm_Dotwright>();
    }
    // The window goes before the recorder and the dialog handler it may still call.
    void cleanup() {
        m_window.reset();
        m_recorder.reset();
        Forms::SetFileDialogHandler({});
    }

    void snapshotPutsBackWhatItTook_data() {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<qsizetype>("packedSize");
        QTest::newRow("upper-case hex") << "00FF10AB" << qsizetype(4);
        // 600 x 600 dots at 8 to a byte are 45 000 bytes, held as 90 000 hex digits: packing
        // halves the count.
        QTest::newRow("600 x 600 in 45 000 bytes") << QStringLiteral("A5").repeated(45000) << qsizetype(45000);
        // Packed bytes cannot tell ff from FF. To give back the text exactly as it was read, the
        // snapshot does not pack it, and the packed image stays empty.
        QTest::newRow("lower case as read") << "00ff10ab" << qsizetype(0);
        QTest::newRow("other characters as read") << "0G0Z" << qsizetype(0);
    }
    // Fills the globals, takes a snapshot, wipes them and restores. The hex text has to come back
    // character for character, whether it was packed or not.
    void snapshotPutsBackWhatItTook() {
        QFETCH(QString, hex);
        QFETCH(qsizetype, packedSize);
        using namespace VarGlobais;
        DeviceCode = QStringLiteral("B:");
        InternalName = QStringLiteral("SHIP.GRF");
        HexData = hex;
        DataBytes = qint32(hex.size() / 2);
        BytesPerRow = 1;
        ImageWidth = 8;
        ImageHeight = qint16(DataBytes);
        FileLength = 77;
        FilePath = QStringLiteral("/labels/ship.grf");
        const DocumentSnapshot state = DocumentSnapshot::Take();
        QCOMPARE(state.PackedImage.size(), packedSize);
        // Wiped so that the values checked below can have come from the snapshot and from nowhere
        // else.
        DeviceCode = InternalName = HexData = FilePath = QString();
        DataBytes = FileLength = BytesPerRow = ImageHeight = 0;
        ImageWidth = 0;
        state.Restore();
        QCOMPARE(HexData, hex);
        QCOMPARE(DeviceCode, QStringLiteral("B:"));
        QCOMPARE(InternalName, QStringLiteral("SHIP.GRF"));
        QCOMPARE(DataBytes, qint32(hex.size() / 2));
        QCOMPARE(BytesPerRow, qint16(1));
        QCOMPARE(ImageWidth, 8.0);
        QCOMPARE(ImageHeight, qint16(DataBytes));
        QCOMPARE(FileLength, 77);
        // The path is not part of a snapshot. An undo therefore never changes which file the
        // document belongs to.
        QCOMPARE(FilePath, QString());
    }

    void undoAndRedoEachChange_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("name");
        QTest::newRow("rotate left") << Change::RotateLeft << "Rotate Left";
        QTest::newRow("rotate right") << Change::RotateRight << "Rotate Right";
        QTest::newRow("automatic crop") << Change::Crop << "Automatic Crop";
        QTest::newRow("resize") << Change::Resize << "Resize";
        QTest::newRow("internal name") << Change::InternalName << "Edit Internal Name";
        QTest::newRow("device") << Change::Device << "Edit Device";
    }
    // Takes one change there and back: undo has to give the state as read without the mark, redo
    // the changed state with it. The command text carries the name of the step in both directions.
    void undoAndRedoEachChange() {
        QFETCH(Change, change);
        QFETCH(QString, name);
        openLogo();
        const DocumentSnapshot read = DocumentSnapshot::Take();
        QVERIFY(!history().CanUndo());
        QCOMPARE(commandTexts(), QStringList());
        make(change);
        QCOMPARE(commandTexts(), QStringList{u"Undo "_s + name});
        const DocumentSnapshot changed = DocumentSnapshot::Take();
        // Makes sure that the change did something, or the comparisons after undo and redo would
        // prove nothing.
        QVERIFY(!(changed == read));
        QVERIFY(history().CanUndo());
        QVERIFY(!history().CanRedo());

        history().Undo();
        verifyShown(read, 0, QStringLiteral("Dotwright 2 - [logo.grf]"));
        QCOMPARE(VarGlobais::HexData, QStringLiteral("000001800000"));
        QVERIFY(!history().CanUndo());
        QVERIFY(history().CanRedo());
        QCOMPARE(commandTexts(), QStringList{u"Redo "_s + name});

        history().Redo();
        verifyShown(changed, 1, QStringLiteral("Dotwright 2 - [logo.grf]*"));
        QVERIFY(!history().CanRedo());
        QCOMPARE(m_recorder->Lines(), QStringList());
    }

    // Both edits are made during one visit to the details dialog and still count as two steps.
    // R:LOGO.GRF becomes R:SHIP.GRF and then B:SHIP.GRF, and each undo takes back one of them.
    void eachEditorsOkIsOneStep() {
        openLogo();
        const DocumentSnapshot read = DocumentSnapshot::Take();
        throughDetails([this](QDialog& details) {
            editName(details, QStringLiteral("SHIP"));
            editDevice(details, "chk_Optional");
        });
        QCOMPARE(VarGlobais::DeviceCode + VarGlobais::InternalName, QStringLiteral("B:SHIP.GRF"));
        QCOMPARE(commandTexts(), QStringList{u"Undo Edit Device"_s});
        history().Undo();
        QCOMPARE(VarGlobais::DeviceCode + VarGlobais::InternalName, QStringLiteral("R:SHIP.GRF"));
        QCOMPARE(commandTexts(), (QStringList{u"Undo Edit Internal Name"_s, u"Redo Edit Device"_s}));
        // One edit is still in place after the first undo, so the document stays marked.
        QCOMPARE(VarGlobais::Modified, qint16(1));
        history().Undo();
        verifyShown(read, 0, QStringLiteral("Dotwright 2 - [logo.grf]"));
    }

    // The save happens after the first of two turns. Going back to that place clears the mark,
    // going back past it sets the mark again, because the file then holds something newer than the
    // screen.
    void markFollowsTheSavedPlace() {
        openLogo();
        const DocumentSnapshot read = DocumentSnapshot::Take();
        make(Change::RotateLeft);
        m_savedAs = m_folder->filePath(QStringLiteral("turned.grf"));
        button("bt_SaveGRF")->click();
        const DocumentSnapshot saved = DocumentSnapshot::Take();
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [turned.grf]"));
        make(Change::RotateLeft);
        history().Undo();
        verifyShown(saved, 0, QStringLiteral("Dotwright 2 - [turned.grf]"));
        history().Undo();
        // The data is the logo as first read, but the title keeps the name of the last save: undo
        // does not go back to the old file name.
        verifyShown(read, 1, QStringLiteral("Dotwright 2 - [turned.grf]*"));
        history().Redo();
        verifyShown(saved, 0, QStringLiteral("Dotwright 2 - [turned.grf]"));
    }

    // Pressing OK with the size unchanged adds a step and sets the mark, although the data equals
    // the saved state. The mark depends on the place in the history, not on a comparison of the
    // data.
    void editThatChangesNothingIsAStep() {
        openLogo();
        make(Change::RotateLeft);
        m_savedAs = m_folder->filePath(QStringLiteral("turned.grf"));
        button("bt_SaveGRF")->click();
        const DocumentSnapshot saved = DocumentSnapshot::Take();
        const ModalDriver driver([](QDialog& resize) { ControlOf<QAbstractButton>(resize, "bt_OK")->click(); });
        button("bt_Redim")->click();
        verifyShown(saved, 1, QStringLiteral("Dotwright 2 - [turned.grf]*"));
        history().Undo();
        verifyShown(saved, 0, QStringLiteral("Dotwright 2 - [turned.grf]"));
        // The turn made before the save is still there to undo.
        QVERIFY(history().CanUndo());
    }

    // An imported picture has not been saved as a GRF file, so no place in its history is free of
    // the mark, not even the first.
    void importStaysMarked() {
        openLogo();
        importBitmap(bitmap(QStringLiteral("pic.bmp")), true);
        const DocumentSnapshot imported = DocumentSnapshot::Take();
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [pic.grf]*"));
        QVERIFY(!history().CanUndo());
        make(Change::RotateRight);
        history().Undo();
        verifyShown(imported, 1, QStringLiteral("Dotwright 2 - [pic.grf]*"));
        QVERIFY(!history().CanUndo());
    }

    void jobGraphicStaysMarked() {
        openLogo();
        make(Change::RotateLeft);
        // The turned logo is unsaved, so the open asks about it first; No lets it go.
        m_recorder->Answer({Forms::ResultNo});
        // Four bytes at two a row, a graphic of 16 x 2 dots inside a label. Like a picture, it
        // opens under a new GRF name and marked as changed.
        OpenGivenFile(*m_window, WriteFixture(*m_folder, QStringLiteral("ship.zpl"), "^XA^GFA,4,4,2,FF0000FF^FS^XZ"));
        const DocumentSnapshot opened = DocumentSnapshot::Take();
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [ship.grf]*"));
        QVERIFY(!history().CanUndo());
        make(Change::RotateRight);
        history().Undo();
        verifyShown(opened, 1, QStringLiteral("Dotwright 2 - [ship.grf]*"));
        QVERIFY(!history().CanUndo());
    }

    // After the undo a redo step is waiting. Opening the same file again has to drop it, since it
    // belongs to the earlier opening.
    void everyOpenStartsANewHistory() {
        const QString logo = openLogo();
        make(Change::RotateLeft);
        history().Undo();
        m_recorder->Answer({Forms::ResultNo});
        OpenGivenFile(*m_window, logo);
        QVERIFY(!history().CanUndo());
        QVERIFY(!history().CanRedo());
    }

    void refusedOpenLeavesTheHistory_data() {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("picture");
        QTest::newRow("missing") << "nothere.grf" << false;
        QTest::newRow("unknown format") << "notes.grf" << false;
        QTest::newRow("converter cancelled") << "pic.bmp" << true;
        QTest::newRow("job graphic over the size limit") << "wide.zpl" << false;
    }
    // The document has one step when the open is refused. That step has to be left as it was, and
    // undoing it has to lead back to the state as read, without the mark.
    void refusedOpenLeavesTheHistory() {
        QFETCH(QString, refused);
        QFETCH(bool, picture);
        openLogo();
        const DocumentSnapshot read = DocumentSnapshot::Take();
        make(Change::RotateLeft);
        const DocumentSnapshot turned = DocumentSnapshot::Take();
        WriteFixture(*m_folder, QStringLiteral("notes.grf"), "hello");
        // One row of 76 bytes is 608 dots wide and takes 152 hex digits.
        WriteFixture(*m_folder, QStringLiteral("wide.zpl"), "^XA^GFA,76,76,76," + QByteArray(152, 'F') + "^FS^XZ");
        m_recorder->Answer({Forms::ResultNo});
        if (picture) importBitmap(bitmap(refused), false);
        else OpenGivenFile(*m_window, m_folder->filePath(refused));
        // The changed document brings up the save question at least; some rows add a message about
        // the refused file.
        QVERIFY(m_recorder->Lines().size() >= 1);
        verifyShown(turned, 1, QStringLiteral("Dotwright 2 - [logo.grf]*"));
        history().Undo();
        verifyShown(read, 0, QStringLiteral("Dotwright 2 - [logo.grf]"));
    }

    // Makes 101 turns and undoes as far as it can. The oldest step has been dropped, so the walk
    // back ends after the first turn and not at the file as read.
    void atMostAHundredSteps() {
        openLogo();
        make(Change::RotateRight);
        const DocumentSnapshot oldestKept = DocumentSnapshot::Take();
        for (int step = 0; step < 100; ++step) make(Change::RotateRight);
        int undone = 0;
        // The bound of 200 ends the loop if the history never runs out, so the count below fails
        // instead of the test hanging.
        for (; history().CanUndo() && undone < 200; ++undone) history().Undo();
        QCOMPARE(undone, 100);
        // The place without the mark was the file as read, which can no longer be reached, so the
        // document is still marked at the end of the walk.
        verifyShown(oldestKept, 1, QStringLiteral("Dotwright 2 - [logo.grf]*"));
    }
};

// Runs the private slots with an application object. The class is defined in this source file, so
// its moc output is included below.
QTEST_MAIN(TestHistory)
#include "tst_history.moc"
