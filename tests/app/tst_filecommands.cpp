/*
 * Clicks the real Open and Save buttons or closes the real window, while a replaced file dialog
 * hands back a chosen path and a message recorder gives the answers and logs what was asked. A
 * test sets up files in a temporary folder, brings the window into a known state, queues its
 * answers, triggers one command, then compares messages, dialogs, disk contents, title and the
 * document globals. The document lives in VarGlobais, outside the window, so it outlasts a window
 * and has to be set up afresh. Answers must be queued before the click, because the whole command
 * runs inside it.
 */
#include "dotwright.h"
#include "support/FileFixtures.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/ShownDocument.h"

#include <QAbstractButton>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 4 bytes in all, 2 per row, so two rows of 16 dots. Row 0 is FF00, dots 0 to 7 black and 8 to 15
// white; row 1 is 00FF, the reverse. The whole text is 34 bytes. Tests compare saved files with it
// byte for byte, so its header layout matters as much as its data.
const QByteArray kLogo = "~DGR:LOGO.GRF,00004,002,FF0000FF\r\n";

}  // namespace

// The Open and Save commands and the exit question, driven through the dialog and message seams.
class TestFileCommands : public QObject {
    Q_OBJECT

    std::optional<MessageRecorder> m_messages;
    std::optional<QString> m_chosen;           // the file the user picks; none: Cancel
    int m_chosenFilter = 0;                    // the filter the user picks; 0: as the dialog had it
    QStringList m_dialogs;                     // title|filter index|file name|filter, at each show
    // Not reset in cleanup(): the next init() replaces it, which also deletes the folder of the
    // test before.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<frm_Dotwright> m_window;

    // Writes the bytes under the temporary folder and returns the full path. An existing file of
    // that name is truncated. The stream closes when the function returns, so the caller finds the
    // complete file on disk.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = m_folder->filePath(name);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly)) qFatal("cannot write a fixture");
        out.write(bytes);
        return path;
    }
    QString path(const QString& name) const { return m_folder->filePath(name); }
    QAbstractButton* button(const char* name) const {
        return m_window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    }
    // The click runs the command to its end before it returns, so the caller can check results at
    // once. A filter left by an earlier save() still applies here; init() puts it back to 0 for a
    // new test.
    void open(const std::optional<QString>& chosen) {
        m_chosen = chosen;
        button("bt_OpenGRF")->click();
    }
    // With filter 0 the dialog keeps the index that the command gave it; otherwise the number
    // counts the types of the Save dialog from 1.
    void save(const std::optional<QString>& chosen, int filter = 0) {
        m_chosen = chosen;
        m_chosenFilter = filter;
        button("bt_SaveGRF")->click();
    }
    QString title() const { return m_window->windowTitle(); }
    // Opens the logo and marks it changed, as an edit would.
    void openEditedLogo() {
        // Goes through the real Open command, so the document also gets its path and its link to
        // the file on disk, which the later save checks depend on.
        open(file(QStringLiteral("logo.grf"), kLogo));
        VarGlobais::Modified = 1;
        Functions::UpdateTitle();
        // Drops what the opening itself logged. After this, the first message and the first dialog
        // a test sees come from the command it tests.
        m_messages->Clear();
        m_dialogs.clear();
    }

private slots:
    // Runs before each test and before each data row. The recorder and the dialog handler are in
    // place before the window is built, and the path left by the test before is emptied, since it
    // is global.
    void init() {
        m_messages.emplace();
        m_dialogs.clear();
        m_chosenFilter = 0;
        m_folder = std::make_unique<QTemporaryDir>();
        VarGlobais::FilePath.clear();
        Forms::SetFileDialogHandler([this](CommonDialog& dialog, bool forSave) {
            // The first field tells open from save. The filter comes last because it contains bars
            // itself, so only the fields before it can be split off by position.
            m_dialogs << QStringLiteral("%1|%2|%3|%4|%5")
                             .arg(forSave ? "save" : "open", dialog.DialogTitle)
                             .arg(dialog.FilterIndex)
                             .arg(dialog.FileName, dialog.Filter);
            // The handler signals Cancel by returning false, which the command can notice only if
            // it asked for a cancel to be reported. The abort stops the whole run, not just this
            // test.
            if (!dialog.CancelError) qFatal("a cancel must be reported as a failure");
            if (!m_chosen) return false;
            dialog.FileName = *m_chosen;
            if (m_chosenFilter) dialog.FilterIndex = m_chosenFilter;
            return true;
        });
        m_window = std::make_unique<frm_Dotwright>();
    }
    // The window goes first, while the recorder still exists to take a message. The handler is
    // dropped because it captures this fixture.
    void cleanup() {
        m_window.reset();
        m_messages.reset();
        Forms::SetFileDialogHandler({});
    }

    void openShowsTheFile() {
        // The blanks around the path must be trimmed by the command: FilePath is compared with the
        // bare path below.
        open(QStringLiteral("  ") + file(QStringLiteral("logo.grf"), kLogo) + QStringLiteral("  "));
        QCOMPARE(m_messages->Lines(), QStringList());
        // Filter index 5, counted from 1, is the entry for all graphic files. The empty field
        // after it is the file name, as nothing is suggested when opening.
        QCOMPARE(m_dialogs, QStringList{QStringLiteral(
            "open|Open File|5||GRF files (*.grf)|*.grf|Windows BMP files (*.bmp)|*.bmp|GIF files (*.gif)|*.gif|"
            "JPEG files (*.jpg)|*.jpg|All graphic files (*.grf,*.bmp,*.gif,*.jpg)|*.jpg;*.bmp;*.gif;*.grf|"
            "ZPL label jobs (*.zpl,*.zpl2,*.prn,*.txt)|*.zpl;*.zpl2;*.prn;*.txt|All files (*)|*")});
        QCOMPARE(VarGlobais::FilePath, path(QStringLiteral("logo.grf")));
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [logo.grf]"));
        // One dot from each row: (0, 0) is the first bit of FF00 and (15, 1) the last bit of 00FF.
        // Both are black only if the row width and the bit order are right.
        QCOMPARE(m_window->GraphArea()->Point(0, 0), kBlack);
        QCOMPARE(m_window->GraphArea()->Point(15, 1), kBlack);
        QVERIFY(button("bt_SaveGRF")->isEnabled());
    }

    void contentDecidesTheKind_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("opened");
        const QStringList invalid{QStringLiteral("Invalid file format|16|Dotwright 2")};
        QTest::newRow("bmp name holding a GRF") << "logo.bmp" << kLogo << QStringList() << true;
        // The smallest valid picture, one byte in one row, with the command in lower case and no
        // storage prefix before the name.
        QTest::newRow("lower-case command") << "low.grf" << QByteArray("~dgLOGO.GRF,1,1,FF") << QStringList() << true;
        QTest::newRow("png") << "logo.png" << QByteArray("\x89PNG\r\n\x1a\n", 8) << invalid << false;
        QTest::newRow("text") << "notes.grf" << QByteArray("hello") << invalid << false;
        QTest::newRow("shorter than three bytes") << "tiny.grf" << QByteArray("~D") << invalid << false;
        QTest::newRow("empty") << "empty.grf" << QByteArray() << invalid << false;
        QTest::newRow("lower-case gif is no gif") << "x.gif" << QByteArray("gif89a") << invalid << false;
        // The header claims 1 byte in all but 80 per row, and the data holds 80 bytes; 80 bytes
        // are 640 dots, above the 600 limit. Both checks report, in this order, so the first
        // failure does not hide the second.
        QTest::newRow("failed checks") << "wide.grf" << "~DGX,1,80," + QByteArray(160, 'F')
                                       << QStringList{"Invalid internal file size.|16|Open File",
                                                      "GRF size over 600x600.|16|Open File"}
                                       << false;
        // Zero bytes per row ends the parse without a message, unlike the checks in the row above.
        // The document that was open must stay even though the user is told nothing.
        QTest::newRow("parse stops silently") << "zero.grf" << QByteArray("~DGX.GRF,2,0,FFFF") << QStringList() << false;
    }
    void contentDecidesTheKind() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, messages);
        QFETCH(bool, opened);
        openEditedLogo();
        const QString chosen = file(name, bytes);
        // The logo is marked changed, so Open first asks about saving it. No lets the command go
        // on without writing.
        m_messages->Answer({Forms::ResultNo});
        open(chosen);
        QCOMPARE(m_messages->Lines().mid(1), messages);
        // A refused file must leave the old document as it was, with its path, its changed mark
        // and the star in the title. Starting from an edited logo is what makes a lost mark
        // visible.
        QCOMPARE(title(), opened ? QStringLiteral("Dotwright 2 - [%1]").arg(name) : QStringLiteral("Dotwright 2 - [logo.grf]*"));
        QCOMPARE(VarGlobais::FilePath, opened ? chosen : path(QStringLiteral("logo.grf")));
        QCOMPARE(VarGlobais::Modified, qint16(opened ? 0 : 1));
    }

    void picturesGoToTheConverter_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("transferred");
        QTest::newRow("bitmap named .grf, cancelled") << "logo2.grf" << "bt_Cancel" << false;
        QTest::newRow("bitmap transferred") << "my pic.bmp" << "bt_Transfer" << true;
    }
    void picturesGoToTheConverter() {
        QFETCH(QString, name);
        // Hides the button() helper inside this function, so the lambda below looks the control up
        // by this string with findChild.
        QFETCH(QString, button);
        QFETCH(bool, transferred);
        openEditedLogo();
        // 10 dots do not fill whole bytes: a row needs 2 bytes, so the transferred graphic comes
        // out 16 dots wide, as the size check below expects.
        QImage picture(10, 2, QImage::Format_RGB32);
        picture.fill(Qt::black);
        const QString chosen = path(name);
        QVERIFY(picture.save(chosen, "BMP"));
        QString converter;
        // Set up before open(), because the converter is modal and open() returns only once it has
        // closed. Convert is clicked in both rows, so the cancelled one shows that a finished
        // conversion alone does not touch the document.
        const ModalDriver driver([&](QDialog& window) {
            converter = window.objectName();
            ControlOf<QAbstractButton>(window, "bt_Convert")->click();
            window.findChild<QAbstractButton*>(button)->click();
        });
        m_messages->Answer({Forms::ResultNo});
        open(chosen);
        QCOMPARE(converter, QStringLiteral("frm_ConverteGRF"));
        QCOMPARE(m_messages->Lines().size(), 1);
        if (transferred) {
            // The suggested name loses its blank and takes the .grf extension, in the picture's
            // own folder. The star shows that a transfer counts as an unsaved change, since no
            // .grf file has been written.
            QCOMPARE(VarGlobais::FilePath, path(QStringLiteral("mypic.grf")));
            QCOMPARE(title(), QStringLiteral("Dotwright 2 - [mypic.grf]*"));
            QCOMPARE(m_window->GraphArea()->size(), QSize(16, 2));
        } else {
            QCOMPARE(VarGlobais::FilePath, path(QStringLiteral("logo.grf")));
            QCOMPARE(title(), QStringLiteral("Dotwright 2 - [logo.grf]*"));
            QCOMPARE(VarGlobais::HexData, QStringLiteral("FF0000FF"));
        }
    }

    void unreadablePictureEndsSilently() {
        openEditedLogo();
        m_messages->Answer({Forms::ResultNo});
        // The leading BM marks the content as a bitmap, so it takes the picture path instead of
        // being refused as an invalid format; decoding then fails.
        open(file(QStringLiteral("broken.bmp"), "BM this is no bitmap at all"));
        // The one message is the save question. The failed picture adds none and leaves the edited
        // logo in place.
        QCOMPARE(m_messages->Lines().size(), 1);
        QCOMPARE(VarGlobais::FilePath, path(QStringLiteral("logo.grf")));
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [logo.grf]*"));
    }

    void refusalsBeforeReading_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name") << "   " << "Invalid file name.|16|Open File";
        QTest::newRow("missing") << "nothere.grf" << "The file nothere.grf does not exist.|16|Open File";
        // This file does exist, as does the folder in the next row, yet both are reported as
        // missing: Open accepts neither hidden files nor folders.
        QTest::newRow("hidden") << ".hidden.grf" << "The file .hidden.grf does not exist.|16|Open File";
        QTest::newRow("folder") << "sub" << "The file sub does not exist.|16|Open File";
        // Opening needs a file that can also be written. The fixture has mode 0444, with no write
        // bit for anybody.
        QTest::newRow("read-only") << "ro.grf" << "The file ro.grf is protected.|16|Open File";
    }
    void refusalsBeforeReading() {
        QFETCH(QString, chosen);
        QFETCH(QString, message);
        // Opened without an edit, so no save question comes first and the refusal is the single
        // message.
        open(file(QStringLiteral("logo.grf"), kLogo));
        file(QStringLiteral(".hidden.grf"), kLogo);
        ::chmod(QFile::encodeName(file(QStringLiteral("ro.grf"), kLogo)).constData(), 0444);
        QDir(m_folder->path()).mkdir(QStringLiteral("sub"));
        // A blank name is passed on as it is. Joined to the folder it would no longer be blank,
        // and the test would reach the check for a missing file instead.
        open(chosen.trimmed().isEmpty() ? chosen : path(chosen));
        QCOMPARE(m_messages->Lines(), QStringList{message});
        QCOMPARE(VarGlobais::FilePath, path(QStringLiteral("logo.grf")));
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [logo.grf]"));
    }

    void saveQuestionBeforeOpen_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes saves") << Forms::ResultYes;
        QTest::newRow("no keeps the mark") << Forms::ResultNo;
    }
    void saveQuestionBeforeOpen() {
        QFETCH(int, answer);
        openEditedLogo();
        // Makes the document in memory differ from the file, so the bytes on disk tell whether the
        // save really ran.
        VarGlobais::HexData = QStringLiteral("0F0000F0");
        m_messages->Answer({answer});
        // The Open dialog is cancelled after the question. The answer has taken effect by then:
        // Yes has written the file and cleared the mark, while No has only let the command
        // continue, so the mark stays.
        open(std::nullopt);
        QCOMPARE(m_messages->Lines(), QStringList{"Save changes in logo.grf before open new file?|20|Dotwright 2"});
        const bool saved = answer == Forms::ResultYes;
        QCOMPARE(FileContents(path(QStringLiteral("logo.grf"))),
                 saved ? QByteArray("~DGR:LOGO.GRF,00004,002,0F0000F0\r\n") : kLogo);
        QCOMPARE(VarGlobais::Modified, qint16(saved ? 0 : 1));
        QCOMPARE(title(), saved ? QStringLiteral("Dotwright 2 - [logo.grf]") : QStringLiteral("Dotwright 2 - [logo.grf]*"));
    }

    void saveWritesTheCutName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("written");
        // Blanks go first, then the name is cut to 8 characters: "My Label 2024" becomes
        // "MyLabel2024" and then "MyLabel2". The folder part of the path is not cut.
        QTest::newRow("blanks and length") << "My Label 2024.grf" << 1 << "MyLabel2.grf";
        // The name ends at the first dot, not the last, so ".old" is lost as well.
        QTest::newRow("first dot") << "label.old.grf" << 1 << "label.grf";
        // The chosen type decides the extension, whatever was typed.
        QTest::newRow("bitmap filter") << "logo.grf" << 2 << "logo.bmp";
    }
    void saveWritesTheCutName() {
        QFETCH(QString, typed);
        QFETCH(int, filter);
        QFETCH(QString, written);
        openEditedLogo();
        save(path(typed), filter);
        QCOMPARE(m_messages->Lines(), QStringList());
        // The dialog starts on type 1 with the current file name. Only the beginning is compared,
        // as further types follow these two.
        QVERIFY(m_dialogs.constFirst().startsWith(QStringLiteral(
            "save|Save File As|1|logo.grf|GRF files (*.grf)|*.grf|Windows Bitmap (*.bmp)|*.bmp")));
        QStringList expectedFiles{QStringLiteral("logo.grf"), written};
        expectedFiles.sort();
        // Hidden files are listed too, so a temporary or backup file left behind by the save would
        // fail the comparison.
        QStringList files = QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden);
        files.sort();
        QCOMPARE(files, expectedFiles);
        if (filter == 1) {
            // Only the file name was cut. The name inside the header is still LOGO.GRF, so the
            // bytes equal the original even in a file called MyLabel2.grf.
            QCOMPARE(FileContents(path(written)), kLogo);
            QCOMPARE(VarGlobais::FilePath, path(written));
            QCOMPARE(title(), QStringLiteral("Dotwright 2 - [%1]").arg(written));
            QCOMPARE(VarGlobais::Modified, qint16(0));
        } else {
            // A bitmap is an export: it is written, but the document keeps its own path and stays
            // marked as changed. Dots 0 and 8 of the top row lie on either side of the change from
            // FF to 00.
            const QImage bitmap(path(written), "BMP");
            QCOMPARE(bitmap.size(), QSize(16, 2));
            QCOMPARE(bitmap.pixel(0, 0), qRgb(0, 0, 0));
            QCOMPARE(bitmap.pixel(8, 0), qRgb(255, 255, 255));
            QCOMPARE(VarGlobais::FilePath, path(QStringLiteral("logo.grf")));
            QCOMPARE(title(), QStringLiteral("Dotwright 2 - [logo.grf]*"));
            QCOMPARE(VarGlobais::Modified, qint16(1));
        }
    }

    // The types after the Part's two: two more GRF forms, which save the document, and a label,
    // which is an export. Each cuts the name as the first type does and gives its own extension.
    void saveTypesOfThePrinterForms_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("dataStart");  // how the data field begins
        QTest::addColumn<bool>("saves");
        QTest::newRow("Z64") << 3 << "MyLabel2.grf" << ":Z64:" << true;
        // H repeats the next digit twice and a comma fills the rest of the row with zeros. Row
        // FF00 becomes "HF," and row 00FF becomes "H0HF", which joined give the text expected
        // here.
        QTest::newRow("repeat scheme") << 4 << "MyLabel2.grf" << "HF,H0HF" << true;
        QTest::newRow("label") << 5 << "MyLabel2.zpl" << ":Z64:" << false;
    }
    void saveTypesOfThePrinterForms() {
        QFETCH(int, filter);
        QFETCH(QString, written);
        QFETCH(QString, dataStart);
        QFETCH(bool, saves);
        openEditedLogo();
        save(path(QStringLiteral("My Label 2024.txt")), filter);
        QCOMPARE(m_messages->Lines(), QStringList());
        QVERIFY(m_dialogs.constFirst().startsWith(QStringLiteral(
            "save|Save File As|1|logo.grf|GRF files (*.grf)|*.grf|Windows Bitmap (*.bmp)|*.bmp|"
            "GRF files, Z64 compressed (*.grf)|*.grf|GRF files, repeat compressed (*.grf)|*.grf|"
            "ZPL label (*.zpl)|*.zpl")));
        const QByteArray text = FileContents(path(written));
        // The comma in front ties the match to the beginning of a field, so the same characters
        // further inside the data do not count.
        QVERIFY2(text.contains(',' + dataStart.toLatin1()), text.constData());
        GrfParseResult read = ParseGrfText(text);
        // A label wraps the graphic in a job, so it is read back through the job scan, and that
        // result replaces the one from the plain parser. The count is checked first because
        // Graphics[0] needs at least one entry.
        if (!saves) {
            const JobScan job = Functions::ScanLabelJob(path(written));
            QCOMPARE(job.GraphicCount, 1);
            read = Functions::ReadJobGraphic(path(written), job.Graphics[0]);
        }
        QVERIFY2(read.Record, qPrintable(read.Messages.join(u'\n')));
        // Reading back must give the original hex whatever form was written, so the compression
        // loses nothing.
        QCOMPARE(read.Record->HexData, QStringLiteral("FF0000FF"));
        QCOMPARE(read.Record->BytesPerRow, qint16(2));
        // The two GRF forms move the document to the new file and clear its mark; the label leaves
        // path, mark and star alone.
        const QString savedPath = saves ? path(written) : path(QStringLiteral("logo.grf"));
        QCOMPARE(VarGlobais::FilePath, savedPath);
        QCOMPARE(VarGlobais::Modified, qint16(saves ? 0 : 1));
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [%1]%2")
                              .arg(Functions::FileNameOfPath(savedPath), saves ? "" : "*"));
    }

    void saveRefusals_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("messages");
        const QString replace = QStringLiteral("The file old.grf already exist.\nReplace the file ?|20|Save File As");
        QTest::newRow("empty name") << "  " << QList<int>{} << QStringList{"Invalid file name.|16|Save File"};
        QTest::newRow("replace refused") << "old.grf" << QList<int>{Forms::ResultNo} << QStringList{replace};
        // The replace question comes before the write check, so the user says Yes and is refused
        // after that.
        QTest::newRow("read-only target") << "ro.grf" << QList<int>{Forms::ResultYes}
                                          << QStringList{"The file ro.grf already exist.\nReplace the file ?|20|Save File As",
                                                         "The file ro.grf is protected.|16|Save File As"};
        // No file exists there, so nothing is asked. The missing folder shows up as a target that
        // cannot be written and gets the same message as a protected one.
        QTest::newRow("folder vanished") << "gone/new.grf" << QList<int>{}
                                         << QStringList{"The file new.grf is protected.|16|Save File As"};
    }
    void saveRefusals() {
        QFETCH(QString, typed);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, messages);
        openEditedLogo();
        file(QStringLiteral("old.grf"), "old");
        ::chmod(QFile::encodeName(file(QStringLiteral("ro.grf"), "ro")).constData(), 0444);
        m_messages->Answer(answers);
        save(typed.trimmed().isEmpty() ? typed : path(typed));
        QCOMPARE(m_messages->Lines(), messages);
        // Both existing targets keep their bytes in each of these cases, and the document stays
        // attached to logo.grf with its mark.
        QCOMPARE(FileContents(path(QStringLiteral("old.grf"))), QByteArray("old"));
        QCOMPARE(FileContents(path(QStringLiteral("ro.grf"))), QByteArray("ro"));
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [logo.grf]*"));
        QCOMPARE(VarGlobais::FilePath, path(QStringLiteral("logo.grf")));
    }

    void replaceAcceptedWritesOverTheOldFile() {
        openEditedLogo();
        file(QStringLiteral("old.grf"), "old");
        m_messages->Answer({Forms::ResultYes});
        save(path(QStringLiteral("old.grf")));
        QCOMPARE(FileContents(path(QStringLiteral("old.grf"))), kLogo);
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [old.grf]"));
    }

    void failedSaveIsReportedAndLeavesNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("messages");
        const QString replace = QStringLiteral("The file old.bmp already exist.\nReplace the file ?|20|Save File As");
        QTest::newRow("GRF, new name") << "new.grf" << 1 << QStringList{"An error occurred when saving file new.grf|16|Save File"};
        QTest::newRow("bitmap, new name") << "new.grf" << 2 << QStringList{"An error occurred when saving file new.bmp|16|Save File"};
        QTest::newRow("bitmap over a file") << "old.bmp" << 2 << QStringList{replace, "An error occurred when saving file old.bmp|16|Save File"};
        QTest::newRow("Z64, new name") << "new.grf" << 3 << QStringList{"An error occurred when saving file new.grf|16|Save File"};
        // The name is typed without an extension, and the message already shows the one the type
        // adds. It names the file that was to be written, not the text typed.
        QTest::newRow("repeat scheme, new name") << "new" << 4 << QStringList{"An error occurred when saving file new.grf|16|Save File"};
        QTest::newRow("label, new name") << "new.grf" << 5 << QStringList{"An error occurred when saving file new.zpl|16|Save File"};
    }
    void failedSaveIsReportedAndLeavesNothing() {
        QFETCH(QString, typed);
        QFETCH(int, filter);
        QFETCH(QStringList, messages);
        openEditedLogo();
        file(QStringLiteral("old.bmp"), "old");
        // Only the row whose target exists asks a question; in the others this answer stays
        // unused.
        m_messages->Answer({Forms::ResultYes});
        {
            // Even the plain form takes 34 bytes, well over the limit of 10, so the write fails
            // part way and not at the opening of the file. The block ends the limit before the
            // checks run.
            const FileSizeLimit limit(10);
            save(path(typed), filter);
        }
        QCOMPARE(m_messages->Lines(), messages);
        // Neither a partial new file nor a temporary one may remain, hidden ones included. For the
        // bitmap over old.bmp, the next check shows that the old content survived the failed
        // write.
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"logo.grf", "old.bmp"}));
        QCOMPARE(FileContents(path(QStringLiteral("old.bmp"))), QByteArray("old"));
        QCOMPARE(VarGlobais::FilePath, path(QStringLiteral("logo.grf")));
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [logo.grf]*"));
    }

    // A system call would read such a path only up to its NUL, which names another file.
    void pathWithANulIsRefusedNotCut_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("messages");
        const QString name = QStringLiteral("logo") + QChar(0) + QStringLiteral("x.grf");
        QTest::newRow("open") << "open" << QStringList{"Save changes in logo.grf before open new file?|20|Dotwright 2",
                                                       "The file " + name + " does not exist.|16|Open File"};
        QTest::newRow("write") << "write" << QStringList{"An error occurred when saving file " + name + "|16|Save File"};
    }
    void pathWithANulIsRefusedNotCut() {
        QFETCH(QString, entry);
        QFETCH(QStringList, messages);
        openEditedLogo();
        const QString cut = path(QStringLiteral("logo") + QChar(0) + QStringLiteral("x.grf"));
        if (entry == QStringLiteral("open")) {
            m_messages->Answer({Forms::ResultNo});
            open(cut);
        } else {
            // Calls the writer directly, past the dialog and its checks, so the writer has to
            // refuse the path by itself. It returns 1 for a failure and 0 for success.
            QCOMPARE(Functions::WriteGrfFile(cut), qint16(1));
        }
        QCOMPARE(m_messages->Lines(), messages);
        // "logo" is the name a system call would see, as it stops at the NUL. It must not have
        // been created; FileContents gives this text for a file that does not exist.
        QCOMPARE(FileContents(path(QStringLiteral("logo"))), QByteArray("<missing>"));
        QCOMPARE(FileContents(path(QStringLiteral("logo.grf"))), kLogo);
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [logo.grf]*"));
    }

    // A link that another user left in a shared folder such as the temporary one is not
    // followed, whatever the system's own setting.
    void linkInASharedFolder_data() {
        QTest::addColumn<uint>("linkOwner");
        QTest::addColumn<uint>("folderOwner");
        QTest::addColumn<bool>("followed");
        // A link is followed when it belongs to the user who saves or to the owner of the folder.
        // Here the link is 1001's and the folder 1002's, so neither holds.
        QTest::newRow("another user's link") << 1001u << 1002u << false;
        QTest::newRow("the folder owner's link") << 1002u << 1002u << true;
        QTest::newRow("the user's own link") << uint(::geteuid()) << 1002u << true;
    }
    void linkInASharedFolder() {
        QFETCH(uint, linkOwner);
        QFETCH(uint, folderOwner);
        QFETCH(bool, followed);
        if (::geteuid() != 0) QSKIP("links of other owners need root to make");
        openEditedLogo();
        // Differs from the logo that is saved, so the target's bytes show whether the link was
        // followed.
        const QByteArray mine = "~DGM.GRF,00001,001,00\r\n";
        const QString target = file(QStringLiteral("mine.grf"), mine);
        const QString shared = path(QStringLiteral("shared"));
        QVERIFY(QDir().mkdir(shared));
        // Writable by everyone with the sticky bit set, as a shared temporary folder is. The rule
        // about link owners applies to such folders.
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        QCOMPARE(::chown(QFile::encodeName(shared).constData(), folderOwner, folderOwner), 0);
        const QString link = shared + QStringLiteral("/link.grf");
        QVERIFY(QFile::link(target, link));
        // lchown changes the owner of the link itself; chown would go through it and change the
        // target.
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), linkOwner, linkOwner), 0);
        m_messages->Answer({Forms::ResultYes});
        save(link);
        const QString replace = QStringLiteral("The file link.grf already exist.\nReplace the file ?|20|Save File As");
        const QStringList refused{replace, QStringLiteral("The file link.grf is protected.|16|Save File As")};
        QCOMPARE(m_messages->Lines(), followed ? QStringList{replace} : refused);
        QCOMPARE(FileContents(target), followed ? kLogo : mine);
        // The writer is called once more without the dialog, to show that it applies the same rule
        // itself and does not rely on the check made by the Save command.
        QCOMPARE(Functions::WriteGrfFile(link), qint16(followed ? 0 : 1));
        if (!followed) QCOMPARE(m_messages->Lines().last(), QStringLiteral("An error occurred when saving file link.grf|16|Save File"));
        QCOMPARE(FileContents(target), followed ? kLogo : mine);
        // When the link is followed, the save writes through it to the target. Replacing the link
        // with a regular file would fail here.
        QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    }

    // A save in place stopped after the backup was synced and half of the new content written,
    // and killed there; then the file is opened again, through the link that was saved or through
    // its link in another folder.
    void unfinishedSaveOffersTheKeptCopy_data() {
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("throughOtherLink");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QByteArray>("opened");  // what the file holds once opened; empty: not opened
        const QString question = QStringLiteral(
            "The last save of logo.grf did not finish. Open the copy that was kept before it?|20|Open File");
        // The new text is 34 bytes and the save stopped after 17: "~DGR:NEWS.GRF,000" is new, and
        // the rest is still the old file. The mixture is a valid GRF with the new name and the old
        // data, which is why No can open it.
        const QByteArray torn = "~DGR:NEWS.GRF,00004,002,FF0000FF\r\n";
        QTest::newRow("Yes puts the copy back") << "yes" << false << QStringList{question} << kLogo;
        QTest::newRow("No opens the file as it is") << "no" << false << QStringList{question} << torn;
        QTest::newRow("Yes through the other link") << "yes" << true << QStringList{question} << kLogo;
        QTest::newRow("No through the other link") << "no" << true << QStringList{question} << torn;
        // The write check comes before the question, so a protected file is refused without
        // mentioning the kept copy.
        QTest::newRow("now protected") << "protected" << false
                                       << QStringList{"The file logo.grf is protected.|16|Open File"} << QByteArray();
        // Until the question has been answered, a save over the torn file is refused, as it would
        // otherwise put the kept copy at risk.
        QTest::newRow("saved over, never asked")
            << "save over" << false << QStringList{"An error occurred when saving file logo.grf|16|Save File"}
            << QByteArray();
        QTest::newRow("saved over through the other link, never asked")
            << "save over" << true << QStringList{"An error occurred when saving file logo.grf|16|Save File"}
            << QByteArray();
    }
    void unfinishedSaveOffersTheKeptCopy() {
        QFETCH(QString, then);
        QFETCH(bool, throughOtherLink);
        QFETCH(QStringList, messages);
        QFETCH(QByteArray, opened);
        const QString logo = file(QStringLiteral("logo.grf"), kLogo);
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("b")));
        const QString other = path(QStringLiteral("b/logo.grf"));
        const QString reopened = throughOtherLink ? other : logo;
        const QTemporaryDir records;
        const QByteArray stateBefore = qgetenv("XDG_STATE_HOME");
        // Sends the records of unfinished saves to a folder of this test. The child process
        // inherits the variable, so both processes use the same place. The guard on the next line
        // restores it on every return, including that of a failed check.
        qputenv("XDG_STATE_HOME", QFile::encodeName(records.path()));
        const auto stateAsItWas = qScopeGuard([&stateBefore] { qputenv("XDG_STATE_HOME", stateBefore); });
        // A hard link: both names lead to the same inode, so a torn save reached by one name is
        // torn under the other too.
        QCOMPARE(::link(QFile::encodeName(logo).constData(), QFile::encodeName(other).constData()), 0);
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(logo).constData(), &info), 0);
        // The backup is named after the device and inode numbers in hexadecimal, not after the
        // file name. That is how it can be found from the link in the other folder, where no
        // backup lies.
        const QString backup = QStringLiteral(".dotwright-%1-%2.bak").arg(quint64(info.st_dev), 0, 16).arg(quint64(info.st_ino), 0, 16);
        QProcess saver;
        saver.start(QStringLiteral(SAVE_CHILD), {QStringLiteral("stop"), logo, QStringLiteral("~DGR:NEWS.GRF,00004,002,0F0000F0\r\n")});
        // The child prints its line once it has reached the stopping point. Waiting for it makes
        // sure that the backup and the half-written file exist before anything is checked.
        QVERIFY(saver.waitForReadyRead(10000));
        QCOMPARE(saver.readAllStandardOutput(), QByteArray("stopped\n"));
        // The backup of a save that is still going on is not offered.
        QVERIFY(!UnfinishedSaveOf(logo));
        ::kill(pid_t(saver.processId()), SIGKILL);
        // The signal cannot be caught, so the child gets no chance to tidy up. The wait makes sure
        // it is gone, because the backup is offered only once its saver no longer runs.
        QVERIFY(saver.waitForFinished(10000));
        const QByteArray torn = FileContents(logo);
        QCOMPARE(torn, QByteArray("~DGR:NEWS.GRF,00004,002,FF0000FF\r\n"));
        // Lists the main folder and then b, each sorted by name. The backup's leading dot puts it
        // first and makes it a hidden file, hence the Hidden flag.
        const auto entries = [this] {
            QStringList both;
            for (const QString& folder : {m_folder->path(), path(QStringLiteral("b"))})
                both << QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
            return both;
        };
        const QStringList withBackup{backup, QStringLiteral("logo.grf"), QStringLiteral("logo.grf")};
        QCOMPARE(entries(), withBackup);

        if (then == QStringLiteral("protected")) ::chmod(QFile::encodeName(logo).constData(), 0444);
        if (then == QStringLiteral("save over")) {
            // Shows a different document, one read from x.grf, so the torn file is written to
            // without having been opened and without its question having been asked.
            ShowDocument(QStringLiteral("0F0F"), 1, {}, ReadFrom{path(QStringLiteral("x.grf"))});
            QCOMPARE(Functions::WriteGrfFile(reopened), qint16(1));
        } else {
            m_messages->Answer({then == QStringLiteral("yes") ? Forms::ResultYes : Forms::ResultNo});
            open(reopened);
        }
        QCOMPARE(m_messages->Lines(), messages);
        // The backup outlives the answer, even a Yes, which copies it back but does not use it up.
        // It is removed by the first successful save that follows.
        QCOMPARE(entries(), withBackup);
        QCOMPARE(FileContents(path(backup)), kLogo);
        if (opened.isEmpty()) {
            QCOMPARE(FileContents(logo), torn);
            return;
        }
        QCOMPARE(FileContents(logo), opened);
        // Both names show the same bytes, so the copy was written into the existing file. Renaming
        // the backup over one name would have left the torn content under the other.
        QCOMPARE(FileContents(other), opened);
        // Skips the 5 characters of "~DGR:" and takes the 8 of the name: LOGO.GRF from the kept
        // copy, NEWS.GRF from the torn file. The hex data is alike in both, so the name is what
        // tells them apart.
        QCOMPARE(VarGlobais::InternalName, QString::fromLatin1(opened.mid(5, 8)));
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [logo.grf]"));
        // After the question, the first save of the file removes the backup.
        VarGlobais::Modified = 1;
        QCOMPARE(Functions::WriteGrfFile(reopened), qint16(0));
        QCOMPARE(entries(), (QStringList{"logo.grf", "logo.grf"}));
        // The record kept in the state folder goes together with the backup; one left behind would
        // point to a backup that no longer exists.
        QCOMPARE(QDir(records.path() + QStringLiteral("/dotwright/unfinished-saves")).entryList(QDir::Files | QDir::Hidden),
                 QStringList());
        QCOMPARE(FileContents(other), opened);
    }

    void cancelledSaveChangesNothing() {
        openEditedLogo();
        save(std::nullopt);
        QCOMPARE(m_messages->Lines(), QStringList());
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList{"logo.grf"});
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [logo.grf]*"));
    }

    void exitQuestion() {
        open(file(QStringLiteral("logo.grf"), kLogo));
        QVERIFY(m_window->close());
        QCOMPARE(m_messages->Lines(), QStringList());

        // The first window has been closed, so the second half gets a new one. Its
        // openEditedLogo() also clears the messages logged up to here.
        m_window = std::make_unique<frm_Dotwright>();
        openEditedLogo();
        m_messages->Answer({Forms::ResultNo});
        QVERIFY(m_window->close());
        QCOMPARE(m_messages->Lines(), QStringList{"Save changes in logo.grf before exiting?|20|Dotwright 2"});
        QCOMPARE(FileContents(path(QStringLiteral("logo.grf"))), kLogo);
    }

    // A file saved in a compressed form stays in it when the exit question saves it again; one
    // saved in plain hex since then is written in plain hex.
    void saveWithoutTheDialogKeepsTheFormChosen_data() {
        QTest::addColumn<QList<int>>("types");  // the Save dialog's types, one save each
        QTest::addColumn<QString>("dataStart");
        // The rows of 0F0000F0 are 0F00 and 00F0. The first becomes "0F," with the comma filling
        // up zeros; the second becomes "H0F,", two zeros, an F and a filled last digit.
        QTest::newRow("repeat scheme") << QList<int>{4} << "0F,H0F,";
        QTest::newRow("Z64") << QList<int>{3} << ":Z64:";
        // The later plain save must override the form remembered from the first one.
        QTest::newRow("Z64, then plain hex") << QList<int>{3, 1} << "0F0000F0";
    }
    void saveWithoutTheDialogKeepsTheFormChosen() {
        QFETCH(QList<int>, types);
        QFETCH(QString, dataStart);
        openEditedLogo();
        // Yes to replace the file a save before made, and Yes to save at the exit.
        m_messages->Answer(QList<int>(types.size(), Forms::ResultYes));
        for (const int type : types) save(path(QStringLiteral("kept.grf")), type);
        // Changed after the last save through the dialog, so these digits can reach the file only
        // through the save at the exit.
        VarGlobais::HexData = QStringLiteral("0F0000F0");
        VarGlobais::Modified = 1;
        QVERIFY(m_window->close());
        // The first save makes a new file and asks nothing, each further one asks about replacing
        // it, and the exit asks once. One type therefore gives 1 message and two types give 2.
        QCOMPARE(m_messages->Lines().size(), types.size());
        const QByteArray text = FileContents(path(QStringLiteral("kept.grf")));
        QVERIFY2(text.startsWith("~DGR:LOGO.GRF,00004,002," + dataStart.toLatin1()), text.constData());
        const GrfParseResult read = ParseGrfText(text);
        QVERIFY(read.Record);
        QCOMPARE(read.Record->HexData, QStringLiteral("0F0000F0"));
    }

    void exitWithFailedSaveStaysOpen() {
        openEditedLogo();
        VarGlobais::HexData = QStringLiteral("0F0000F0");
        ::chmod(QFile::encodeName(path(QStringLiteral("logo.grf"))).constData(), 0444);
        // Yes goes to the save question and OK to the error message that follows it.
        m_messages->Answer({Forms::ResultYes, Forms::ResultOK});
        // The close is refused when the save fails, so the edit is not lost. The mark stays set,
        // and that makes the second close ask again.
        QVERIFY(!m_window->close());
        QCOMPARE(m_messages->Lines(), (QStringList{"Save changes in logo.grf before exiting?|20|Dotwright 2",
                                                   "An error occurred when saving file logo.grf|16|Save File"}));
        QCOMPARE(VarGlobais::Modified, qint16(1));
        ::chmod(QFile::encodeName(path(QStringLiteral("logo.grf"))).constData(), 0644);
        m_messages->Answer({Forms::ResultYes});
        QVERIFY(m_window->close());
        // The recorder was not cleared between the two attempts: two messages from the first and
        // one question from the second.
        QCOMPARE(m_messages->Lines().size(), 3);
        QCOMPARE(FileContents(path(QStringLiteral("logo.grf"))), QByteArray("~DGR:LOGO.GRF,00004,002,0F0000F0\r\n"));
    }

    void fileChangedOnDiskIsAskedAbout_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("replaced");
        const QString replace = QStringLiteral("The file logo.grf already exist.\nReplace the file ?|20|Save File As");
        const QString exit = QStringLiteral("Save changes in logo.grf before exiting?|20|Dotwright 2");
        const QString changed = QStringLiteral("The file logo.grf was changed by another program. Replace it?|20|Save File");
        const int yes = Forms::ResultYes;
        const int no = Forms::ResultNo;
        // The Save command asks twice, first about replacing and then about the change on disk. At
        // the exit the second question follows the save question directly.
        QTest::newRow("rewritten, Save, Yes") << "rewritten" << "save" << QList<int>{yes, yes} << QStringList{replace, changed} << true;
        QTest::newRow("rewritten, Save, No") << "rewritten" << "save" << QList<int>{yes, no} << QStringList{replace, changed} << false;
        QTest::newRow("a nanosecond newer, exit, No") << "touched" << "exit" << QList<int>{yes, no} << QStringList{exit, changed} << false;
        QTest::newRow("renamed over, exit, Yes") << "renamed over" << "exit" << QList<int>{yes, yes} << QStringList{exit, changed} << true;
        QTest::newRow("unchanged, exit") << "none" << "exit" << QList<int>{yes} << QStringList{exit} << true;
        // A file that is gone holds nothing that could be overwritten, so it is written anew
        // without a question about a change.
        QTest::newRow("deleted, exit") << "deleted" << "exit" << QList<int>{yes} << QStringList{exit} << true;
        QTest::newRow("deleted, Save") << "deleted" << "save" << QList<int>{} << QStringList{} << true;
    }
    void fileChangedOnDiskIsAskedAbout() {
        QFETCH(QString, change);
        QFETCH(QString, entry);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, messages);
        QFETCH(bool, replaced);
        openEditedLogo();
        VarGlobais::HexData = QStringLiteral("0F0000F0");
        const QString logo = path(QStringLiteral("logo.grf"));
        const QByteArray name = QFile::encodeName(logo);
        struct stat read {};
        ::stat(name.constData(), &read);
        QByteArray onDisk = kLogo;
        if (change == QStringLiteral("rewritten")) {
            onDisk = "~DGR:LOGO.GRF,00004,002,AAAAAAAA\r\n";
            QFile other(logo);
            // ReadWrite does not truncate, and the new text is as long as the old. The file keeps
            // its size and inode, so only its time and content give the change away.
            QVERIFY(other.open(QIODevice::ReadWrite));
            other.write(onDisk);
        } else if (change == QStringLiteral("touched")) {
            // Flipping the lowest bit moves the time by one nanosecond and cannot leave the valid
            // range. Comparing times in whole seconds or milliseconds would miss this change.
            const timespec times[2] = {read.st_atim, {read.st_mtim.tv_sec, read.st_mtim.tv_nsec ^ 1}};
            QCOMPARE(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
        } else if (change == QStringLiteral("renamed over")) {
            const QString copy = file(QStringLiteral("copy.grf"), kLogo);
            // The copy gets the same bytes and the same times as the file it replaces, so the
            // change can be noticed only because it is another file.
            const timespec times[2] = {read.st_atim, read.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0), 0);
            // QFile::rename does not overwrite an existing target, so the old file is removed
            // first. The copy was made while that file still existed, hence it has a different
            // inode.
            QVERIFY(QFile::rename(copy, logo) || (QFile::remove(logo) && QFile::rename(copy, logo)));
        } else if (change == QStringLiteral("deleted")) {
            QVERIFY(QFile::remove(logo));
        }
        m_messages->Answer(answers);
        // True while the window is still open; it hides the open() helper here. A save leaves the
        // window open, and an exit closes it only if the file was written, as the last checks
        // expect.
        bool open = true;
        if (entry == QStringLiteral("exit")) open = !m_window->close();
        else save(logo);
        QCOMPARE(m_messages->Lines(), messages);
        QCOMPARE(FileContents(logo), replaced ? QByteArray("~DGR:LOGO.GRF,00004,002,0F0000F0\r\n") : onDisk);
        QCOMPARE(VarGlobais::Modified, qint16(replaced ? 0 : 1));
        QCOMPARE(open, entry == QStringLiteral("save") || !replaced);
        QCOMPARE(title(), replaced ? QStringLiteral("Dotwright 2 - [logo.grf]") : QStringLiteral("Dotwright 2 - [logo.grf]*"));
    }

    void importIsSavedThroughTheDialog_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("chooses");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<bool>("replaced");
        const QString replace = QStringLiteral("The file logo.grf already exist.\nReplace the file ?|20|Save File As");
        const QString exit = QStringLiteral("Save changes in logo.grf before exiting?|20|Dotwright 2");
        const QString before = QStringLiteral("Save changes in logo.grf before open new file?|20|Dotwright 2");
        const int yes = Forms::ResultYes;
        const int no = Forms::ResultNo;
        QTest::newRow("exit, replaced") << "exit" << QList<int>{yes, yes} << true << QStringList{exit, replace} << QStringList{"save"} << true;
        QTest::newRow("exit, not replaced") << "exit" << QList<int>{yes, no} << true << QStringList{exit, replace} << QStringList{"save"} << false;
        QTest::newRow("exit, dialog cancelled") << "exit" << QList<int>{yes} << false << QStringList{exit} << QStringList{"save"} << false;
        // The same chosen path serves both dialogs: the import is saved over logo.grf, then that
        // file is opened.
        QTest::newRow("open, replaced") << "open" << QList<int>{yes, yes} << true << QStringList{before, replace} << QStringList{"save", "open"} << true;
        // Cancelling the Save dialog does not end the Open command: its own dialog still appears,
        // and the import stays unsaved.
        QTest::newRow("open, dialog cancelled") << "open" << QList<int>{yes} << false << QStringList{before} << QStringList{"save", "open"} << false;
    }
    void importIsSavedThroughTheDialog() {
        QFETCH(QString, entry);
        QFETCH(QList<int>, answers);
        QFETCH(bool, chooses);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, dialogs);
        QFETCH(bool, replaced);
        // This file is there before the import, which takes the same name from logo.bmp. It is not
        // the document's own file, so a save must not write over it without the dialog and the
        // replace question.
        const QString logo = file(QStringLiteral("logo.grf"), kLogo);
        QImage picture(8, 1, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QVERIFY(picture.save(path(QStringLiteral("logo.bmp")), "BMP"));
        // Queued before open(), it fires in the converter's own event loop, when that window is
        // the active modal one. Started later it would come too late, as open() waits for the
        // converter to close.
        QTimer::singleShot(0, this, [] {
            QWidget* converter = QApplication::activeModalWidget();
            converter->findChild<QAbstractButton*>(QStringLiteral("bt_Convert"))->click();
            converter->findChild<QAbstractButton*>(QStringLiteral("bt_Transfer"))->click();
        });
        open(path(QStringLiteral("logo.bmp")));
        QCOMPARE(VarGlobais::FilePath, logo);
        m_dialogs.clear();
        m_messages->Answer(answers);
        // Set directly, because the local variable below hides open() and the exit rows do not
        // press a button at all.
        m_chosen = chooses ? std::optional<QString>(logo) : std::nullopt;
        bool open = true;
        if (entry == QStringLiteral("exit")) open = !m_window->close();
        else button("bt_OpenGRF")->click();
        QCOMPARE(m_messages->Lines(), messages);
        QStringList shown;
        for (const QString& dialog : m_dialogs) shown << dialog.section(u'|', 0, 0);
        QCOMPARE(shown, dialogs);
        QVERIFY(m_dialogs.constFirst().startsWith(QStringLiteral("save|Save File As|1|logo.grf|")));
        // 8 dots in one row fit in a single byte, hence 00001 and 001 in the header. The name
        // inside comes from the picture and has no extension.
        QCOMPARE(FileContents(logo), replaced ? QByteArray("~DGlogo,00001,001,00\r\n") : kLogo);
        QCOMPARE(open, entry == QStringLiteral("open") || !replaced);
    }

    // The save question's answer stands even when the Open command then ends without a file.
    void openCancelledAfterSavingAnImportKeepsItsName() {
        QImage picture(8, 1, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QVERIFY(picture.save(path(QStringLiteral("logo.bmp")), "BMP"));
        {
            const ModalDriver driver([](QDialog& converter) {
                ControlOf<QAbstractButton>(converter, "bt_Convert")->click();
                ControlOf<QAbstractButton>(converter, "bt_Transfer")->click();
            });
            open(path(QStringLiteral("logo.bmp")));
        }
        const QString saved = path(QStringLiteral("saved.grf"));
        // Accepts the Save dialog and cancels the Open dialog, which a single m_chosen could not
        // do. It replaces the handler from init(), so m_dialogs is not filled, and it refers to a
        // local variable, so it may run only while this function does; cleanup() removes it.
        Forms::SetFileDialogHandler([&saved](CommonDialog& dialog, bool forSave) {
            if (forSave) dialog.FileName = saved;
            return forSave;
        });
        m_messages->Answer({Forms::ResultYes});
        button("bt_OpenGRF")->click();
        QCOMPARE(m_messages->Lines(), QStringList{"Save changes in logo.grf before open new file?|20|Dotwright 2"});
        QCOMPARE(FileContents(saved), QByteArray("~DGlogo,00001,001,00\r\n"));
        // The save gave the import a file of its own. Cancelling the Open dialog must not bring
        // back the name logo.grf, or the next save would go through the dialog again.
        QCOMPARE(VarGlobais::FilePath, saved);
        QVERIFY(Functions::DocumentHasItsFile());
        QCOMPARE(title(), QStringLiteral("Dotwright 2 - [saved.grf]"));
    }
};

// Creates the application object that the widgets need, then runs each test between init() and
// cleanup(), once for every row of its _data function. The include after it is needed because the
// class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
