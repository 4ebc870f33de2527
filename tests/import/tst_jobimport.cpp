/*
 * Drives the program's main window through its Open button with job files written to a temporary
 * folder, and compares what comes of it: the VarGlobais globals, the window title, the rows on
 * screen, the recorded messages and the files on disk. A handler stands in for the file dialog and
 * hands over the path that open() has just stored, so a test needs no user. When a job holds
 * several graphics, the click runs a modal picker, so a ModalDriver must exist before open() is
 * called; its lambda acts in the picker and copies out what the test compares after the click
 * returns. The picker's filter and choice outlive a window and are therefore dropped before each
 * test.
 */
#include "dotwright.h"
#include "support/FileFixtures.h"
#include "support/JobGraphics.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

namespace {

// Bytes with NULs in them, all of the literal.
template <qsizetype N>
QByteArray bytes(const char (&text)[N]) {
    // N counts the literal's terminating NUL, so N - 1 leaves just that one out. Passing the
    // length is what keeps the rest: a QByteArray made from the pointer alone would end at the
    // first embedded NUL.
    return QByteArray(text, N - 1);
}

// 4 bytes in all at 2 a row make 2 rows of 16 dots: FF00 and 00FF. Most tests compare against this
// picture, either as these hex digits or as rows of ones and zeros.
const QByteArray kLogo = "~DGR:LOGO.GRF,00004,002,FF0000FF\r\n";
// Recalls the logo by name but carries no graphic data, so adding it to a job does not add a
// graphic.
const QByteArray kLabel = "^XA^FO20,20^XGR:LOGO.GRF,1,1^FS^XZ\r\n";
// Recorded messages have the form text|number|caption.
const QString kCompressed = QStringLiteral("Invalid compressed data.|16|Open File");

void clickButton(const QDialog& window, const char* name) { ControlOf<QAbstractButton>(window, name)->click(); }

}  // namespace

// Label jobs through the Open command: their graphics open as new, unsaved documents.
class TestJobImport : public QObject {
    Q_OBJECT

    std::optional<MessageRecorder> m_messages;
    // The path the next file dialog answers with. open() sets it, and the handler from init()
    // reads it when the dialog is asked for.
    QString m_chosen;
    // Declared before the window, so it is destroyed after it. Replacing it in init() also removes
    // the previous test's folder with its files.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<frm_Dotwright> m_window;

    QString path(const QString& name) const { return m_folder->filePath(name); }
    QString title() const { return m_window->windowTitle(); }
    // Writes the job, then clicks Open. The path must be stored before the click, because click()
    // runs the whole command before it returns; that is also why callers can check the result on
    // the next line. With several graphics it returns only after the picker has closed.
    void open(const QString& name, const QByteArray& bytes) {
        m_chosen = WriteFixture(*m_folder, name, bytes);
        ControlOf<QAbstractButton>(*m_window, "bt_OpenGRF")->click();
    }
    // The logo as the document on screen, read from its file.
    void openLogo() {
        // The file is a bare ~DG, so it opens as a saved document: its own file name in the title
        // and no star, unlike a graphic taken out of a job.
        open(QStringLiteral("logo.grf"), kLogo);
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [logo.grf]"));
    }
    // Shows that a refused or cancelled job left the earlier document alone: same title without a
    // star, same path, same data, not modified. Call it after openLogo() and a second open().
    void verifyLogoStays() {
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [logo.grf]"));
        QCOMPARE(VarGlobais::FilePath, path(QStringLiteral("logo.grf")));
        // Plain hex keeps the job's case.
        QCOMPARE(VarGlobais::HexData.toUpper(), QStringLiteral("FF0000FF"));
        QCOMPARE(VarGlobais::Modified, qint16(0));
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // the files, messages or window of another. The recorder is in place before the window is
    // built.
    void init() {
        m_messages.emplace();
        m_folder = std::make_unique<QTemporaryDir>();
        // Answers as a user who picks m_chosen and accepts, whether the dialog is for opening or
        // saving. Tests that save put their own handler in its place.
        Forms::SetFileDialogHandler([this](CommonDialog& dialog, bool) {
            dialog.FileName = m_chosen;
            return true;
        });
        m_window = std::make_unique<frm_Dotwright>();
        // The kept filter and choice belong to the running program, not to a window, so a new
        // window alone would not clear them. Left in place, a filter such as "tw" from one test
        // would shorten the next test's list.
        frm_PickGraphic::ForgetKeptChoice();
    }
    // The window goes first, while the recorder is still there. The handler is taken out because
    // it captures this object, or a local of the test that set it.
    void cleanup() {
        m_window.reset();
        m_messages.reset();
        Forms::SetFileDialogHandler({});
    }

    // Each row encodes the same picture, FF00 over 00FF, in another way, so one test body can
    // check them all. A ~DG brings its device and name; a graphic field has neither, so its device
    // is empty and its name comes from the job's file name.
    void oneGraphicOpensUnsaved_data() {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("~DG and a label") << "ship.zpl" << kLogo + kLabel << "R:" << "LOGO.GRF" << "LOGO.grf";
        QTest::newRow("setup block first") << "setup.txt" << "^XA^MMT^PW812^LL1218^XZ\r\n" + kLogo + kLabel << "R:"
                                           << "LOGO.GRF" << "LOGO.grf";
        // The internal name keeps the path as written, but only its last part goes into the
        // proposed file name, so the proposal stays in the job's folder.
        QTest::newRow("name that leads to another folder")
            << "up.zpl" << QByteArray("~DGR:../../x/EVIL.GRF,4,2,FF0000FF^XA^XZ") << "R:" << "../../x/EVIL.GRF"
            << "EVIL.grf";
        // The job's name is used up to its space: "shipping label.prn" gives "shipping".
        QTest::newRow("field, hex") << "shipping label.prn" << QByteArray("^XA^FO0,0^GFA,4,4,2,FF0000FF^FS^XZ") << ""
                                    << "shipping" << "shipping.grf";
        QTest::newRow("field, lower-case hex") << "lower.zpl" << QByteArray("^XA^GFA,4,4,2,ff0000ff^FS^XZ") << ""
                                               << "lower" << "lower.grf";
        // Line breaks and tabs before and between the digits are not data: FF00 and 00FF still
        // join to 4 bytes.
        QTest::newRow("field, indented with tabs")
            << "tabs.zpl" << QByteArray("^XA\r\n\t^GFA,4,4,2,\r\n\tFF00\r\n\t00FF\r\n^FS^XZ") << "" << "tabs" << "tabs.grf";
        // In the repeat scheme H stands for 2 and J for 4 of the digit that follows: HF is FF, J0
        // is 0000, HF is FF, together FF0000FF.
        QTest::newRow("field, repeat scheme") << "acs.zpl" << QByteArray("^XA^GFA,4,4,2,HFJ0HF^FS^XZ") << "" << "acs"
                                              << "acs.grf";
        QTest::newRow("field, B64") << "b64.zpl" << QByteArray("^XA^GFA,4,4,2,:B64:/wAA/w==:8109^FS^XZ") << ""
                                    << "b64" << "b64.grf";
        QTest::newRow("field, Z64") << "z64field.zpl" << QByteArray("^XA^GFA,4,4,2,:Z64:eJz7z8DwHwAE/wH/:B8B1^FS^XZ") << ""
                                    << "z64field" << "z64field.grf";
        // Same data and CRC as the row before, with b8b1 for B8B1: the case of the CRC's digits
        // must not matter.
        QTest::newRow("~DG, Z64 with a lower-case CRC")
            << "z64.zpl" << "~DGR:LOGO.GRF,4,2,:Z64:eJz7z8DwHwAE/wH/:b8b1\r\n" + kLabel << "R:" << "LOGO.GRF"
            << "LOGO.grf";
        // The data holds NULs, so this literal has to go through bytes().
        QTest::newRow("field, binary") << "binary.zpl" << bytes("^XA^GFB,4,4,2,\xFF\x00\x00\xFF^FS^XZ") << "" << "binary"
                                       << "binary.grf";
        // The graphic would be proposed as label.grf, which is the job itself, hence the _1. The
        // number is for a clash with the job: graphicIsSavedThroughTheDialog() expects the name of
        // another existing file to be proposed unchanged.
        QTest::newRow("field in a job named as its graphic would be")
            << "label.grf" << QByteArray("^XA^GFA,4,4,2,FF0000FF^FS^XZ") << "" << "label" << "label_1.grf";
        // ~CC+ turns the caret into +, ~CT# the tilde into #, and #CD; the comma into a semicolon.
        // The last already needs the new tilde, so the changes must take effect in order.
        QTest::newRow("changed prefixes") << "prefix.zpl" << QByteArray("~CC+~CT##CD;+XA+GFA;4;4;2;FF0000FF+FS+XZ")
                                          << "" << "prefix" << "prefix.grf";
        // The literal is split after \x10 because C is a hex digit and would otherwise be read as
        // part of the escape. The byte 0x10 does the tilde's work here until CT~ has set the
        // tilde.
        QTest::newRow("control byte first")
            << "dle.zpl" << QByteArray("\x10" "CT~~CD,~CC^^XA^GFA,4,4,2,FF0000FF^FS^XZ") << "" << "dle" << "dle.grf";
        // Without the three bytes in front this would be a plain graphic file like the logo; with
        // them it is expected to open as a job, unsaved and under the graphic's own name.
        QTest::newRow("byte order mark and a lone ~DG") << "bom.grf" << "\xEF\xBB\xBF" + kLogo << "R:" << "LOGO.GRF"
                                                        << "LOGO.grf";
    }
    void oneGraphicOpensUnsaved() {
        QFETCH(QString, job);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, device);
        QFETCH(QString, name);
        QFETCH(QString, proposed);
        // A document is already open, so the checks below also show that the job's graphic
        // replaces it.
        openLogo();
        open(job, bytes);
        QCOMPARE(m_messages->Lines(), QStringList());
        QCOMPARE(VarGlobais::FilePath, path(proposed));
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [%1]*").arg(proposed));
        QCOMPARE(VarGlobais::Modified, qint16(1));
        QCOMPARE(VarGlobais::DeviceCode, device);
        QCOMPARE(VarGlobais::InternalName, name);
        // Plain hex keeps the job's case.
        QCOMPARE(VarGlobais::HexData.toUpper(), QStringLiteral("FF0000FF"));
        // The length of the graphic written as a ~DG line without its line end: 14 is ~DG (3),
        // ",00004" (6), ",002" (4) and a comma (1), and 8 is the hex digits. For R: and LOGO.GRF
        // that is 2 + 14 + 8 + 8 = 32.
        QCOMPARE(VarGlobais::FileLength, qint32(device.size() + 14 + name.size() + 8));
        QCOMPARE(ShownRows(), QStringList({"1111111100000000", "0000000011111111"}));
        // Nothing is written: the job stays as it was, and no file comes beside it.
        QCOMPARE(FileContents(path(job)), bytes);
        // One file is the logo from openLogo(), the other the job. A job called logo.grf would
        // overwrite the logo and leave one.
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files).size(), job == QStringLiteral("logo.grf") ? 1 : 2);
    }

    // An empty message list means that the job is refused without a word; the document must stay
    // even then.
    void refusedGraphicLeavesTheDocument_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no graphic") << QByteArray("^XA^FO50,50^A0N,30,30^FDHello^FS^XZ")
                                    << QStringList{"Invalid file format|16|Dotwright 2"};
        // A job that starts with ~DG is expected to give the graphic reader's own message here,
        // not the general one about the file format.
        QTest::newRow("~DG first, no graphic keeps the reader's messages")
            << QByteArray("~DGA.GRF,1,1,FF^") << QStringList{"Invalid internal file size.|16|Open File"};
        // 76 bytes a row are 608 dots, just over 600. 76 bytes in all make one row, written as 152
        // hex digits.
        QTest::newRow("over 600 x 600") << "^XA^GFA,76,76,76," + QByteArray(152, 'F') + "^FS^XZ"
                                        << QStringList{"GRF size over 600x600.|16|Open File"};
        // The logo's header takes 24 characters, so the first 30 keep 6 of its 8 digits: 3 bytes
        // where 4 are declared.
        QTest::newRow("wrong size") << kLogo.left(30) + "^XA^XZ" << QStringList{"Invalid internal file size.|16|Open File"};
        // The same data opens with 8109 in the test above; only the last digit of the CRC differs.
        QTest::newRow("B64 with a wrong CRC") << QByteArray("^XA^GFA,4,4,2,:B64:/wAA/w==:8108^FS^XZ")
                                              << QStringList{kCompressed};
        QTest::newRow("compressed binary") << QByteArray("^XA^GFC,2,4,2,xx^FS^XZ")
                                           << QStringList{"Graphic field format C is not supported.|16|Open File"};
        // The third number, the bytes per row, is 0, so there is no row width to work with.
        QTest::newRow("parse stops silently") << QByteArray("^XA^GFA,2,2,0,FFFF^FS^XZ") << QStringList();
    }
    void refusedGraphicLeavesTheDocument() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, messages);
        openLogo();
        open(QStringLiteral("job.zpl"), bytes);
        QCOMPARE(m_messages->Lines(), messages);
        verifyLogoStays();
    }

    void severalGraphicsArePicked_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("opened");  // the proposed file; empty: nothing opened
        QTest::newRow("OK takes the first line") << "ok" << "ONE.grf";
        QTest::newRow("another line") << "second" << "two.grf";
        QTest::newRow("double-click") << "double-click" << "two.grf";
        QTest::newRow("Cancel") << "cancel" << "";
        QTest::newRow("Escape") << "escape" << "";
        QTest::newRow("close box") << "close box" << "";
    }
    // The lambda runs inside open(), while the picker is up. Each way out of it has to close the
    // picker, or open() would not return.
    void severalGraphicsArePicked() {
        QFETCH(QString, action);
        QFETCH(QString, opened);
        openLogo();
        QString caption;
        QStringList lines;
        const ModalDriver driver([&](QDialog& picker) {
            caption = picker.windowTitle();
            lines = PickerLines(picker);
            auto* list = ControlOf<QListWidget>(picker, "lst_Graphics");
            // The first line is chosen from the start, which is why OK alone opens ONE.GRF.
            QCOMPARE(list->currentRow(), 0);
            QVERIFY(list->item(0)->isSelected());
            if (action == QStringLiteral("ok")) return clickButton(picker, "btn_OK");
            if (action == QStringLiteral("cancel")) return CloseWindow(picker, Closing::CancelButton, "btn_Cancel");
            if (action == QStringLiteral("escape")) return CloseWindow(picker, Closing::Escape);
            if (action == QStringLiteral("close box")) return CloseWindow(picker, Closing::CloseBox);
            if (action == QStringLiteral("second")) {
                list->setCurrentRow(1);
                return clickButton(picker, "btn_OK");
            }
            // A double-click comes after the press and release of its first click.
            const QPoint line = list->visualItemRect(list->item(1)).center();
            // visualItemRect() gives viewport coordinates, so the clicks go to the viewport and
            // not to the list widget itself.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line);
        });
        // Two graphics, not three: ^XG only recalls ONE.GRF. Its data 80C0 at 1 byte a row gives
        // 10000000 and 11000000. The second, a nameless field, is proposed as two.grf after the
        // job.
        open(QStringLiteral("two.zpl"), bytes("~DGB:ONE.GRF,2,1,80C0\r\n^XA^FO0,0^XGB:ONE.GRF^FS^GFB,4,4,2,\xFF\x00\x00\xFF^FS^XZ"));
        QCOMPARE(caption, QStringLiteral("Graphics in two.zpl"));
        QCOMPARE(lines, QStringList({"1 of 2, line 1: B:ONE.GRF, 8 x 2, hex",
                                     "2 of 2, line 2: Graphic field 1, 16 x 2, binary"}));
        QCOMPARE(m_messages->Lines(), QStringList());
        if (opened.isEmpty()) return verifyLogoStays();
        QCOMPARE(VarGlobais::FilePath, path(opened));
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [%1]*").arg(opened));
        QCOMPARE(ShownRows(), opened == QStringLiteral("ONE.grf")
                                  ? QStringList({"10000000", "11000000"})
                                  : QStringList({"1111111100000000", "0000000011111111"}));
    }

    // Each control byte becomes one U+FFFD, DEL (0x7f) included, while the printable rest of an
    // escape sequence, here [2J, stays. Line breaks or terminal codes in a name thus cannot
    // disturb the list.
    void namesFromTheJobAreShownOnOneLine() {
        QStringList lines;
        const ModalDriver driver([&](QDialog& picker) {
            lines = PickerLines(picker);
            clickButton(picker, "btn_Cancel");
        });
        open(QStringLiteral("names.zpl"), bytes("~DGR:A\x1b[2J.GRF,2,1,80C0\r\n~DGR:B\x07\x7f.GRF,2,1,80C0\r\n"));
        QCOMPARE(lines, QStringList({"1 of 2, line 1: R:A\uFFFD[2J.GRF, 8 x 2, hex",
                                     "2 of 2, line 2: R:B\uFFFD\uFFFD.GRF, 8 x 2, hex"}));
    }

    void linesTellPlaceLineNameSizeAndEncoding() {
        QStringList lines;
        const ModalDriver driver([&](QDialog& picker) {
            lines = PickerLines(picker);
            clickButton(picker, "btn_Cancel");
        });
        // Width is bytes per row x 8 and height is total / bytes per row: 120 and 3 give 24 x 40.
        // With 0 or no bytes per row the size is 0 x 0, and the graphic is listed all the same.
        // Fields have a count of their own, apart from the place in the job, and several graphics
        // may share a line.
        open(QStringLiteral("kinds.zpl"), "^XA\n^GFA,4,4,2,ff0000ff^FS^GFA,4,4,2,HFJ0HF^FS^GFA,3,3,1,:B64:gMAA:1234^FS"
                                          "^GFA,3,3,1,:Z64:eJxrYGAAAAEEAIE=:5678^FS\n^GFC,1,120,3,\x01^FS"
                                          "\n~DGR:X.GRF,1,0,F~DG,,,\n~DGB:BIG.GRF,76,76,FF^XZ");
        QCOMPARE(lines, QStringList({"1 of 8, line 2: Graphic field 1, 16 x 2, hex",
                                     "2 of 8, line 2: Graphic field 2, 16 x 2, repeat compressed",
                                     "3 of 8, line 2: Graphic field 3, 8 x 3, B64",
                                     "4 of 8, line 2: Graphic field 4, 8 x 3, Z64",
                                     "5 of 8, line 3: Graphic field 5, 24 x 40, compressed binary",
                                     "6 of 8, line 4: R:X.GRF, 0 x 0, hex", "7 of 8, line 4: , 0 x 0, hex",
                                     "8 of 8, line 5: B:BIG.GRF, 608 x 1, hex, too large: over 600 x 600 dots"}));
    }

    // A graphic over the limit is listed, but neither OK, Enter nor a double-click takes it.
    void tooLargeIsListedNotChosen_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("OK") << "ok";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("double-click") << "double-click";
    }
    void tooLargeIsListedNotChosen() {
        QFETCH(QString, action);
        openLogo();
        bool stayedOpen = false;
        bool okEnabled = true;
        const ModalDriver driver([&](QDialog& picker) {
            auto* list = ControlOf<QListWidget>(picker, "lst_Graphics");
            // The double-click comes with the small graphic still selected.
            if (action != QStringLiteral("double-click")) list->setCurrentRow(1);
            const QPoint line = list->visualItemRect(list->item(1)).center();
            // Each action aims at the second row, the graphic that is too large.
            if (action == QStringLiteral("ok")) clickButton(picker, "btn_OK");
            else if (action == QStringLiteral("enter")) QTest::keyClick(list, Qt::Key_Return);
            else QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line);
            // Read before Cancel: a picker that had accepted the graphic would be hidden by now.
            stayedOpen = picker.isVisible();
            // By now the large graphic is the current one in each case, since a double-click
            // selects its row too.
            okEnabled = ControlOf<QAbstractButton>(picker, "btn_OK")->isEnabled();
            clickButton(picker, "btn_Cancel");
        });
        // Here the height is over the limit: 7600 bytes at 1 a row are 8 x 7600 dots. The small
        // graphic gives the list a first row that may be chosen.
        open(QStringLiteral("big.zpl"), "~DGSMALL.GRF,1,1,FF\n~DGBIG.GRF,7600,1,FF\n");
        QVERIFY(!okEnabled);
        QVERIFY(stayedOpen);
        QCOMPARE(m_messages->Lines(), QStringList());
        verifyLogoStays();
    }

    // The proposed path names the file read before; still, the exit question's Yes asks where.
    void graphicIsSavedThroughTheDialog() {
        openLogo();
        // The name logo.GRF leads to the logo's own path, but the data differs, so a silent save
        // would show in the file at the end.
        open(QStringLiteral("ship.zpl"), "~DGR:logo.GRF,4,2,F00F0FF0\r\n" + kLabel);
        QCOMPARE(VarGlobais::FilePath, path(QStringLiteral("logo.grf")));
        QStringList dialogs;
        // Notes what is asked and with which name, then answers as a user who cancels.
        Forms::SetFileDialogHandler([&dialogs](CommonDialog& dialog, bool forSave) {
            dialogs << (forSave ? QStringLiteral("save|") : QStringLiteral("open|")) + dialog.FileName;
            return false;
        });
        // Leaves only the exit question to compare. The answer must be set before close(), which
        // asks while it runs.
        m_messages->Clear();
        m_messages->Answer({Forms::ResultYes});
        // With the save dialog cancelled the window must stay open, or the unsaved graphic would
        // be lost.
        QVERIFY(!m_window->close());
        QCOMPARE(m_messages->Lines(), QStringList{"Save changes in logo.grf before exiting?|20|Dotwright 2"});
        QCOMPARE(dialogs, QStringList{"save|logo.grf"});
        QCOMPARE(FileContents(path(QStringLiteral("logo.grf"))), kLogo);
    }

    // The name keeps the job's bytes; only the proposed file name leaves out the control bytes.
    void controlBytesInANameStayOutOfThePath() {
        // If the name were cut at its NUL, the path would be that of this file and the save would
        // overwrite it.
        WriteFixture(*m_folder, QStringLiteral("README"), "read me");
        open(QStringLiteral("nul.zpl"), bytes("~DGR:README\0X.GRF,4,2,FF0000FF\r\n") + kLabel);
        // The length is given because the text holds a NUL: 6 for README, 1 for the NUL, 5 for
        // X.GRF.
        QCOMPARE(VarGlobais::InternalName, QString::fromLatin1("README\0X.GRF", 12));
        QCOMPARE(VarGlobais::FilePath, path(QStringLiteral("READMEX.grf")));
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [READMEX.grf]*"));
        // Makes a full path of the proposed name, as a real dialog would on accepting it, and
        // agrees only to a save.
        Forms::SetFileDialogHandler([](CommonDialog& dialog, bool forSave) {
            dialog.FileName = QDir(dialog.LastFolder()).filePath(dialog.FileName);
            return forSave;
        });
        m_messages->Answer({Forms::ResultYes});
        QVERIFY(m_window->close());
        QCOMPARE(FileContents(path(QStringLiteral("README"))), QByteArray("read me"));
        // The saved header pads the numbers to 00004 and 002, and the NUL in the name is written
        // back.
        QCOMPARE(FileContents(path(QStringLiteral("READMEX.grf"))), bytes("~DGR:README\0X.GRF,00004,002,FF0000FF\r\n"));
    }

    // The filter scans the job again, so a graphic past the first thousand can be reached.
    void filterReachesEveryGraphic_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("lines");  // the first and the last
        // The rows cast their numbers to qsizetype because Qt Test wants the column's exact type.
        // The count includes a closing note: 1000 graphics and "... and 1500 more" are 1001 lines.
        QTest::addColumn<qsizetype>("count");
        QTest::newRow("none") << "" << QStringList{"1 of 2500, line 1: A.GRF, 8 x 1, hex", "... and 1500 more"}
                              << qsizetype(1001);
        QTest::newRow("place past the first thousand")
            << "2345" << QStringList{"2345 of 2500, line 2345: A.GRF, 8 x 1, hex"} << qsizetype(1);
        QTest::newRow("name in another case")
            << "b.grf" << QStringList{"2500 of 2500, line 2500: B.GRF, 8 x 1, hex"} << qsizetype(1);
        // Case aside, "a." is in the 2499 names A.GRF but not in B.GRF, so 1499 are left after the
        // first thousand.
        QTest::newRow("more matches than lines")
            << "a." << QStringList{"1 of 2500, line 1: A.GRF, 8 x 1, hex", "... and 1499 more"} << qsizetype(1001);
        QTest::newRow("no match") << "C.GRF" << QStringList{"No graphic's name or place holds this."} << qsizetype(1);
    }
    void filterReachesEveryGraphic() {
        QFETCH(QString, filter);
        QFETCH(QStringList, lines);
        QFETCH(qsizetype, count);
        // A list of one line gives that line twice, so one expected line is enough in the data.
        // value() returns an empty string for an empty list, where at() would assert.
        const auto firstAndLast = [](const QStringList& shown) {
            return QStringList({shown.value(0), shown.value(shown.size() - 1)});
        };
        QStringList shown;
        bool lastSelectable = false;
        const ModalDriver driver([&](QDialog& picker) {
            QTest::keyClicks(ControlOf<QLineEdit>(picker, "fld_Filter"), filter);
            // The list follows the filter once typing pauses.
            QTRY_COMPARE(firstAndLast(PickerLines(picker)), firstAndLast(lines));
            shown = PickerLines(picker);
            const auto* list = ControlOf<QListWidget>(picker, "lst_Graphics");
            lastSelectable = list->item(list->count() - 1)->flags() & Qt::ItemIsSelectable;
            clickButton(picker, "btn_Cancel");
        });
        // One graphic a line, 2499 + 1 = 2500, so place and line number are equal in the expected
        // texts.
        open(QStringLiteral("many.zpl"), QByteArray("~DGA.GRF,1,1,FF\r\n").repeated(2499) + "~DGB.GRF,1,1,FF\r\n");
        QCOMPARE(firstAndLast(shown), firstAndLast(lines));
        QCOMPARE(shown.size(), count);
        // The count of the rest, and the note of no match, cannot be chosen.
        QCOMPARE(lastSelectable, count == 1 && filter != QStringLiteral("C.GRF"));
    }

    // Enter right after typing opens the first graphic of the typed filter's list.
    void enterAfterTypingOpensTheFirstMatch() {
        openLogo();
        const ModalDriver driver([&](QDialog& picker) {
            auto* filter = ControlOf<QLineEdit>(picker, "fld_Filter");
            // Return follows at once, with no wait for the list to catch up. Taking the first row
            // of the unfiltered list would open ONE.GRF instead.
            QTest::keyClicks(filter, QStringLiteral("two"));
            QTest::keyClick(filter, Qt::Key_Return);
        });
        open(QStringLiteral("two.zpl"), "~DGONE.GRF,2,1,80C0\n~DGTWO.GRF,2,1,C080\n");
        QCOMPARE(VarGlobais::FilePath, path(QStringLiteral("TWO.grf")));
        QCOMPARE(ShownRows(), QStringList({"11000000", "10000000"}));
    }

    // Typing goes to the filter; the keys that move through a list move this one from there,
    // as they would in the list, and leave the filter's text alone. -1: as the list pages.
    void keysInTheFilterMoveTheList_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("row");
        QTest::newRow("Down") << QList<int>{Qt::Key_Down} << 1;
        QTest::newRow("Down, Down, Up") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 1;
        QTest::newRow("End") << QList<int>{Qt::Key_End} << 39;
        QTest::newRow("End, Home") << QList<int>{Qt::Key_End, Qt::Key_Home} << 0;
        QTest::newRow("Page Down") << QList<int>{Qt::Key_PageDown} << -1;
        QTest::newRow("End, Page Up") << QList<int>{Qt::Key_End, Qt::Key_PageUp} << -1;
    }
    void keysInTheFilterMoveTheList() {
        QFETCH(QList<int>, keys);
        QFETCH(int, row);
        // -2 is neither a row nor the -1 of a list without a current row, so it shows that the
        // lambda never got that far.
        int listsOwn = -2;
        int moved = -2;
        QString text;
        const ModalDriver driver([&](QDialog& picker) {
            auto* filter = ControlOf<QLineEdit>(picker, "fld_Filter");
            auto* list = ControlOf<QListWidget>(picker, "lst_Graphics");
            QCOMPARE(picker.focusWidget(), filter);
            // The keys go to the list itself first, to learn where it takes them; then the row is
            // set back and the same keys go to the filter.
            for (const int key : keys) QTest::keyClick(list, Qt::Key(key));
            listsOwn = list->currentRow();
            list->setCurrentRow(0);
            // The names G1.GRF to G40.GRF all hold a G, so the filter keeps the 40 rows, and its
            // text can show whether a key changed it.
            QTest::keyClicks(filter, QStringLiteral("G"));
            for (const int key : keys) QTest::keyClick(filter, Qt::Key(key));
            moved = list->currentRow();
            text = filter->text();
            clickButton(picker, "btn_Cancel");
        });
        QByteArray job;
        for (int place = 1; place <= 40; ++place) job += "~DGG" + QByteArray::number(place) + ".GRF,1,1,FF\r\n";
        open(QStringLiteral("forty.zpl"), job);
        QCOMPARE(text, QStringLiteral("G"));
        // How far a page goes depends on the list's height, so paging is compared with the list's
        // own move and not with a fixed row.
        QCOMPARE(moved, row == -1 ? listsOwn : row);
        // Guards the paging rows against agreeing by accident: the move must have left the top
        // rows and must not have reached the last two.
        QVERIFY(row >= 0 || (moved > 1 && moved < 38));
    }

    // Enter in the filter opens the row chosen there; the next picker comes back with the filter
    // and the graphic of the last one, while the program runs.
    void thePickerKeepsTheFilterAndTheChoice() {
        openLogo();
        const QByteArray job = "~DGONE.GRF,2,1,80C0\n~DGTWO.GRF,2,1,C080\n~DGTWIN.GRF,2,1,4040\n";
        const ModalDriver first([&](QDialog& picker) {
            auto* filter = ControlOf<QLineEdit>(picker, "fld_Filter");
            QTest::keyClicks(filter, QStringLiteral("tw"));
            // Down must move within the filtered list, from TWO to TWIN. In the full list it would
            // go from ONE to TWO.
            QTRY_COMPARE(PickerLines(picker).size(), 2);
            QTest::keyClick(filter, Qt::Key_Down);
            QTest::keyClick(filter, Qt::Key_Return);
        });
        open(QStringLiteral("three.zpl"), job);
        QCOMPARE(VarGlobais::FilePath, path(QStringLiteral("TWIN.grf")));
        QString text;
        QStringList lines;
        int row = -1;
        // Reads the picker without typing or waiting: filter, shortened list and row must be there
        // when it opens.
        const ModalDriver second([&](QDialog& picker) {
            text = ControlOf<QLineEdit>(picker, "fld_Filter")->text();
            lines = PickerLines(picker);
            row = ControlOf<QListWidget>(picker, "lst_Graphics")->currentRow();
            clickButton(picker, "btn_Cancel");
        });
        open(QStringLiteral("three.zpl"), job);
        QCOMPARE(text, QStringLiteral("tw"));
        QCOMPARE(lines, QStringList({"2 of 3, line 2: TWO.GRF, 8 x 2, hex", "3 of 3, line 3: TWIN.GRF, 8 x 2, hex"}));
        // Row 1 counts within the filtered list, where TWIN is second although it is third in the
        // job.
        QCOMPARE(row, 1);
    }
};

QTEST_MAIN(TestJobImport)
#include "tst_jobimport.moc"
