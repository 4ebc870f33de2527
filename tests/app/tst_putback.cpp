/*
 * Puts edited graphics back into job files, through the main window and through the command-line
 * program, and compares the bytes left in the folder. init gives each test and data row a new
 * window, folder, message recorder and file dialog handler; cleanup takes them down. A typical
 * test writes a job, opens one of its graphics with openGraphic, turns it with Ctrl+R, presses
 * Ctrl+Shift+J, then checks messages, job and document. m_chosen carries the path to the dialog
 * handler, so it has to be set before the Open button is clicked.
 */
#include "dotwright.h"
#include "support/FileFixtures.h"
#include "support/JobGraphics.h"
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/ProgramRun.h"
#include "support/SmallDisk.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A stored graphic printed by the label, and a field of it, wrapped in lines.
const QByteArray kJob = "~DGR:FIRST.GRF,2,1,F0F0\r\n^XA^FO0,0^XGR:FIRST.GRF,1,1^FS\r\n"
                        "^FO20,0^GFA,4,4,2,\r\nFF00\r\n00FF\r\n^FS^XZ\r\n";
// The field turned right, 8 x 16, its data on one line and the line end before ^FS kept.
const QByteArray kTurnedField = "^FO20,0^GFA,16,16,1," + QByteArray("40").repeated(8) + QByteArray("80").repeated(8) +
                                "\r\n^FS^XZ\r\n";
// The bytes before ^FO20 come straight from kJob, so a comparison with this value also shows that
// the stored graphic and the start of the label are untouched. Namespace objects are initialised
// in the order they stand, so kJob and kTurnedField must stay above it.
const QByteArray kJobWithTurnedField = kJob.left(kJob.indexOf("^FO20")) + kTurnedField;
const QByteArray kBinary = "^XA^GFC,1,3,1,x^FS^XZ";
const QString kPutBack = QStringLiteral("Put Back into Job");

// Hidden and system entries are listed too, so a temporary or kept file beside the job shows up
// whatever its name. QDir sorts by name unless told otherwise, which lets two listings be compared
// directly.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

}  // namespace

// Put Back into Job writes the job again with the document in its graphic's place, as a save
// writes a file, and leaves the document as it was; --put-back does the same from a script.
class TestPutBack : public QObject {
    Q_OBJECT

    std::optional<MessageRecorder> m_messages;
    QString m_chosen;
    QTemporaryDir m_base;
    QString m_folder;
    SmallDisk m_disk;
    std::unique_ptr<frm_Dotwright> m_window;

    QString path(const QString& name) const { return m_folder + u'/' + name; }
    QString job() const { return path(QStringLiteral("job.zpl")); }
    QString title() const { return m_window->windowTitle(); }
    void press(const QString& keys) {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keySequence(m_window.get(), QKeySequence(keys));
    }
    bool canPutBack() const {
        for (const QAction* action : m_window->CommandsThatCanAct())
            if (action->text() == kPutBack) return true;
        return false;
    }
    // Opens graphic row + 1 of the file through the Open command, and returns the picker's lines.
    QStringList openGraphic(const QString& file, int row) {
        QStringList lines;
        // The picker is modal, so the click on Open below does not return until it is closed. The
        // driver therefore has to exist before the click, and it reads the lines before OK closes
        // the dialog. Without a picker the returned list stays empty.
        const ModalDriver driver(
            [&](QDialog& picker) {
                lines = PickerLines(picker);
                ControlOf<QListWidget>(picker, "lst_Graphics")->setCurrentRow(row);
                ControlOf<QAbstractButton>(picker, "btn_OK")->click();
            },
            LeftOpen::Cancelled);
        m_chosen = file;
        ControlOf<QAbstractButton>(*m_window, "bt_OpenGRF")->click();
        return lines;
    }
    // The job's field, turned right, as the document.
    void openTurnedField() {
        writeFile(job(), kJob);
        openGraphic(job(), 1);
        QCOMPARE(ShownRows(), QStringList({"1111111100000000", "0000000011111111"}));
        // Turning right reads each column from the bottom up as a new row. The first eight columns
        // are 1 over 0 and give 01, padded to the byte 40; the last eight are 0 over 1 and give
        // 10, the byte 80. That is the data in kTurnedField.
        press(QStringLiteral("Ctrl+R"));
        QCOMPARE(m_messages->Lines(), QStringList());
    }
    // Opening for WriteOnly truncates, so the bytes replace whatever the file held. A fixture that
    // cannot be written ends the whole run, since the comparisons after it would mean nothing.
    static void writeFile(const QString& file, const QByteArray& bytes) {
        QFile written(file);
        if (!written.open(QIODevice::WriteOnly) || written.write(bytes) != bytes.size())
            qFatal("cannot write a fixture");
    }

private slots:
    // Functions holds the job origin outside the window, so a new window alone would not forget
    // the job of the test before. It is cleared here, ahead of the window.
    void init() {
        m_messages.emplace();
        Functions::SetDocumentJobOrigin(std::nullopt);
        m_folder = m_base.filePath(QStringLiteral("jobs"));
        QVERIFY(QDir().mkpath(m_folder));
        // Answers the file dialog as if the user had accepted m_chosen, read at the moment the
        // dialog is asked for. The lambda captures this object, so cleanup takes it away.
        Forms::SetFileDialogHandler([this](CommonDialog& dialog, bool) {
            dialog.FileName = m_chosen;
            return true;
        });
        m_window = std::make_unique<frm_Dotwright>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    // The window goes first, while the recorder and the dialog handler it may call are still in
    // place. The disk is unmounted before the folder is removed, since a mount point cannot be
    // deleted.
    void cleanup() {
        m_window.reset();
        m_messages.reset();
        Forms::SetFileDialogHandler({});
        m_disk.Unmount();
        QDir(m_folder).removeRecursively();
    }

    // The key writes the job with the turned field and nothing else; the document, its title, its
    // mark and its history stay. A second put-back after a further turn needs no question, and
    // the graphic opened again shows the turned dots, its line the new size.
    void writesTheJobAndKeepsTheDocument() {
        openTurnedField();
        const QString documentPath = VarGlobais::FilePath;
        const QString shownTitle = title();
        // The document takes the job's name with .grf, and the asterisk marks the turn as unsaved.
        // Both have to survive the put-back, which writes the job and not the document's own file.
        QCOMPARE(shownTitle, QStringLiteral("Dotwright 2 - [job.grf]*"));
        press(QStringLiteral("Ctrl+Shift+J"));
        QCOMPARE(m_messages->Lines(), QStringList());
        QCOMPARE(FileContents(job()), kJobWithTurnedField);
        QCOMPARE(filesIn(m_folder), QStringList{"job.zpl"});
        QCOMPARE(title(), shownTitle);
        QCOMPARE(VarGlobais::FilePath, documentPath);
        QCOMPARE(VarGlobais::Modified, qint16(1));
        QCOMPARE(m_window->History().UndoText(), QStringLiteral("Rotate Right"));

        // Two more right turns make a half turn of the 8 x 16 graphic: the rows come in reverse
        // order and each byte is mirrored. The eight rows of 80 become 01 and now lead; the eight
        // rows of 40 become 02 and follow.
        press(QStringLiteral("Ctrl+R"));
        press(QStringLiteral("Ctrl+R"));
        press(QStringLiteral("Ctrl+Shift+J"));
        // The job no longer holds the bytes that were opened, but only because of the first
        // put-back. That write has to count as known, or the user would be asked about their own
        // change.
        QCOMPARE(m_messages->Lines(), QStringList());
        QCOMPARE(FileContents(job()).left(kJob.indexOf("^FO20")), kJob.left(kJob.indexOf("^FO20")));
        QVERIFY(FileContents(job()).endsWith("^FO20,0^GFA,16,16,1," + QByteArray("01").repeated(8) +
                                             QByteArray("02").repeated(8) + "\r\n^FS^XZ\r\n"));
        press(QStringLiteral("Ctrl+Z"));
        press(QStringLiteral("Ctrl+Z"));
        press(QStringLiteral("Ctrl+Shift+J"));
        QCOMPARE(FileContents(job()), kJobWithTurnedField);

        const QStringList turned = ShownRows();
        // The document still counts as changed after three put-backs, so opening another graphic
        // asks about saving first. No drops the change and goes on to the picker.
        m_messages->Answer({Forms::ResultNo});
        QCOMPARE(openGraphic(job(), 1).value(1), QStringLiteral("2 of 2, line 3: Graphic field 1, 8 x 16, hex"));
        QCOMPARE(m_messages->Lines(), QStringList{"Save changes in job.grf before open new file?|20|Dotwright 2"});
        QCOMPARE(ShownRows(), turned);
    }

    // Only a document that came out of a job can go back; another open forgets the job.
    void actsOnlyForAJobsGraphic() {
        QVERIFY(!canPutBack());
        writeFile(path(QStringLiteral("logo.grf")), "~DGR:LOGO.GRF,00002,001,F00F\r\n");
        writeFile(job(), kJob);
        m_chosen = path(QStringLiteral("logo.grf"));
        ControlOf<QAbstractButton>(*m_window, "bt_OpenGRF")->click();
        QVERIFY(!canPutBack());
        openGraphic(job(), 0);
        QVERIFY(canPutBack());
        // An open that fails keeps the document, and with it the job it came from.
        m_chosen = path(QStringLiteral("gone.grf"));
        ControlOf<QAbstractButton>(*m_window, "bt_OpenGRF")->click();
        QVERIFY(canPutBack());
        m_chosen = path(QStringLiteral("logo.grf"));
        ControlOf<QAbstractButton>(*m_window, "bt_OpenGRF")->click();
        QVERIFY(!canPutBack());
        press(QStringLiteral("Ctrl+R"));
        // Drops whatever the opens above recorded, so the next comparison sees only what the key
        // causes.
        m_messages->Clear();
        press(QStringLiteral("Ctrl+Shift+J"));
        QCOMPARE(m_messages->Lines(), QStringList());
        QCOMPARE(FileContents(job()), kJob);
    }

    void jobChangedByAnotherProgram_data() {
        QTest::addColumn<QByteArray>("changed");  // the job as the other program left it
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QByteArray>("left");  // the job afterwards
        const QString question = QStringLiteral("The file job.zpl was changed by another program. Replace it?|20|Save File");
        // Bytes added behind the graphic leave its place as it was, so Yes can still replace it,
        // and the added label has to remain.
        const QByteArray appended = kJob + "^XA^XZ\r\n";
        QTest::newRow("appended to, No") << appended << int(Forms::ResultNo) << QStringList{question} << appended;
        QTest::newRow("appended to, Yes") << appended << int(Forms::ResultYes) << QStringList{question}
                                          << kJobWithTurnedField + "^XA^XZ\r\n";
        // The eight bytes in front move the graphic away from where the window found it. Yes
        // agrees only to replacing a changed job; the put-back then has to notice the shift and
        // refuse, or it would overwrite the wrong bytes.
        const QByteArray inserted = "^XA^XZ\r\n" + kJob;
        QTest::newRow("a line added before the graphic, Yes")
            << inserted << int(Forms::ResultYes)
            << QStringList{question, "The graphic is no longer where it was in job.zpl.|16|Put Back into Job"} << inserted;
        // An empty value makes the test delete the job. That is reported without the question, so
        // the prepared answer is not used; <missing> is what FileContents gives for an absent
        // file.
        QTest::newRow("removed") << QByteArray() << int(Forms::ResultYes)
                                 << QStringList{"The file job.zpl does not exist.|16|Put Back into Job"}
                                 << QByteArray("<missing>");
    }
    void jobChangedByAnotherProgram() {
        QFETCH(QByteArray, changed);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(QByteArray, left);
        openTurnedField();
        if (changed.isEmpty()) QVERIFY(QFile::remove(job()));
        else writeFile(job(), changed);
        m_messages->Answer({answer});
        press(QStringLiteral("Ctrl+Shift+J"));
        QCOMPARE(m_messages->Lines(), messages);
        QCOMPARE(FileContents(job()), left);
        QCOMPARE(VarGlobais::Modified, qint16(1));
    }

    // Faults in the write's way keep the old job byte for byte, with nothing beside it; a link
    // is written through and stays a link, a hard link sees the new job, and the mode stays.
    void neverLosesTheJob_data() {
        // A row without messages expects the put-back to succeed, and a row with one expects the
        // old bytes to stay: the test uses messages.isEmpty() as that switch. The fault text is
        // also matched by its beginning and end, so "full, hard link" sets up both conditions,
        // while "link" has to match exactly.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("messages");
        const QString writer = QStringLiteral("An error occurred when saving file job.zpl|16|Save File");
        const QString isProtected = QStringLiteral("The file job.zpl is protected.|16|Put Back into Job");
        QTest::newRow("full disk") << "full" << QStringList{writer};
        QTest::newRow("full disk, hard-linked") << "full, hard link" << QStringList{writer};
        QTest::newRow("write fails part-way") << "size limit" << QStringList{writer};
        QTest::newRow("read-only") << "read-only" << QStringList{isProtected};
        QTest::newRow("locked by another program") << "lock" << QStringList{isProtected};
        QTest::newRow("a symbolic link") << "link" << QStringList();
        QTest::newRow("a hard link") << "hard link" << QStringList();
        QTest::newRow("another user's job") << "owner" << QStringList();
    }
    void neverLosesTheJob() {
        QFETCH(QString, fault);
        QFETCH(QStringList, messages);
        const bool full = fault.startsWith(QStringLiteral("full"));
        if (full && ::geteuid() != 0) QSKIP(SmallDisk::kNeedsRoot);
        // Mounted before the job is written, since a mount hides what the folder held.
        if (full) QVERIFY(m_disk.Mount(m_folder));
        const bool owned = fault == QStringLiteral("owner");
        if (owned && ::geteuid() != 0) QSKIP("a job of another owner needs root to make");
        // The job is large enough that the full disk has no room for it twice.
        const QByteArray old = kJob + QByteArray(24 * 1024, ' ');
        const QString real = path(QStringLiteral("real.zpl"));
        writeFile(fault == QStringLiteral("link") ? real : job(), old);
        if (fault == QStringLiteral("link")) QCOMPARE(::symlink("real.zpl", QFile::encodeName(job()).constData()), 0);
        // A mode of the user's own choosing, which the job keeps.
        QCOMPARE(::chmod(QFile::encodeName(job()).constData(), 0640), 0);
        if (owned) QCOMPARE(::chown(QFile::encodeName(job()).constData(), 1001, 1002), 0);
        const bool hardLinked = fault.endsWith(QStringLiteral("hard link"));
        if (hardLinked) QCOMPARE(::link(QFile::encodeName(job()).constData(), QFile::encodeName(real).constData()), 0);
        openGraphic(job(), 1);
        press(QStringLiteral("Ctrl+R"));
        // Filled only after the job is open and turned, so the put-back is the step that runs out
        // of room. The read-only mode is set late too, and the listing is taken once both are in
        // place.
        if (full) QVERIFY(m_disk.Fill());
        if (fault == QStringLiteral("read-only")) ::chmod(QFile::encodeName(job()).constData(), 0444);
        const QStringList before = filesIn(m_folder);
        struct stat linked {};
        ::stat(QFile::encodeName(job()).constData(), &linked);
        {
            // The lock and the size limit hold for the key press alone and end with this block,
            // before the job is read again.
            std::optional<LockingChild> lock;
            if (fault == QStringLiteral("lock")) lock.emplace(job());
            std::optional<FileSizeLimit> limit;
            // kJob is 97 bytes and old is 24673, so the limit of 12336 bytes stops the write about
            // half-way.
            if (fault == QStringLiteral("size limit")) limit.emplace(old.size() / 2);
            press(QStringLiteral("Ctrl+Shift+J"));
        }
        QCOMPARE(m_messages->Lines(), messages);
        QCOMPARE(filesIn(m_folder), before);
        // Both jobs end in the same seven bytes, FS^XZ and the line end. Cutting them from one and
        // taking them from old joins the turned job to the padding without a seam: the result is
        // kJobWithTurnedField followed by the 24 KiB of spaces.
        const QByteArray written = kJobWithTurnedField.chopped(7) + old.mid(kJob.size() - 7);
        QCOMPARE(FileContents(job()), messages.isEmpty() ? written : old);
        if (fault == QStringLiteral("link")) QCOMPARE(QFile::symLinkTarget(job()), real);
        if (hardLinked) QCOMPARE(FileContents(real), FileContents(job()));
        struct stat after {};
        ::stat(QFile::encodeName(job()).constData(), &after);
        // A failed write leaves the very file; a hard-linked one is written in place.
        if (!messages.isEmpty() || hardLinked) QCOMPARE(after.st_ino, linked.st_ino);
        QCOMPARE(after.st_mode & 07777, fault == QStringLiteral("read-only") ? 0444u : 0640u);
        if (owned) QCOMPARE(std::pair(after.st_uid, after.st_gid), std::pair(uid_t(1001), gid_t(1002)));
        ::chmod(QFile::encodeName(job()).constData(), 0644);
    }

    // A write in place of the hard-linked job killed half-way: the job is torn, and the old one is
    // kept beside it.
    QByteArray tearTheJob() {
        // The second hard link makes the save write in place, and only such a write can leave the
        // job itself half done.
        const QString other = path(QStringLiteral("other.zpl"));
        if (::link(QFile::encodeName(job()).constData(), QFile::encodeName(other).constData()) != 0) return {};
        QByteArray next = kJob;
        next.replace("F0F0", "0F0F");
        QProcess saver;
        saver.start(QStringLiteral(SAVE_CHILD), {QStringLiteral("stop"), job(), QString::fromLatin1(next)});
        // The child reports that it has stopped part-way, and SIGKILL then gives it no chance to
        // finish or tidy up. An empty return tells the caller that the setup failed.
        if (!saver.waitForReadyRead(10000) || saver.readAllStandardOutput() != "stopped\n") return {};
        ::kill(pid_t(saver.processId()), SIGKILL);
        saver.waitForFinished(10000);
        const QByteArray torn = FileContents(job());
        // Half of the 97 bytes is 48, and the changed 0F0F lies at offsets 19 to 22. A job that
        // begins with this half has therefore really been written to.
        return torn.startsWith(next.left(kJob.size() / 2)) && UnfinishedSaveOf(job()) ? torn : QByteArray();
    }

    // The put-back does not write over a torn job, and the kept copy stays for the Open command
    // to offer; the command line refuses it as it refuses any file whose last save did not finish.
    void tornJobIsNotWrittenOver_data() {
        QTest::addColumn<bool>("fromTheCommandLine");
        QTest::newRow("the window") << false;
        QTest::newRow("the command line") << true;
    }
    void tornJobIsNotWrittenOver() {
        QFETCH(bool, fromTheCommandLine);
        openTurnedField();
        const QByteArray torn = tearTheJob();
        QVERIFY(!torn.isEmpty());
        const QStringList before = filesIn(m_folder);
        // job.zpl, its hard link other.zpl, and the copy kept by the unfinished save.
        QCOMPARE(before.size(), 3);
        if (fromTheCommandLine) {
            writeFile(path(QStringLiteral("new.grf")), "~DGB:NEW.GRF,00003,001,E0A020\r\n");
            const ProgramRun run =
                RunProgram(m_folder, {"--put-back", "new.grf", "--graphic", "2", "job.zpl"});
            QVERIFY(run.Ended);
            QCOMPARE(run.Status, 1);
            QCOMPARE(run.Errors, QStringLiteral("dotwright: job.zpl: The last save did not finish. Open it in the "
                                                "window to choose between it and the copy kept before it.\n"));
            QVERIFY(QFile::remove(path(QStringLiteral("new.grf"))));
        } else {
            // The torn job differs from the one the window read, so the question comes first. Yes
            // does not settle it: the write itself still has to refuse.
            m_messages->Answer({Forms::ResultYes});
            press(QStringLiteral("Ctrl+Shift+J"));
            QCOMPARE(m_messages->Lines(),
                     QStringList({"The file job.zpl was changed by another program. Replace it?|20|Save File",
                                  "An error occurred when saving file job.zpl|16|Save File"}));
        }
        QCOMPARE(FileContents(job()), torn);
        QCOMPARE(filesIn(m_folder), before);
        QVERIFY(UnfinishedSaveOf(job()));
    }

    // Status 1 stands for a well-formed line whose work failed, and 2 for a wrong line, whose
    // message ends with the usage hint. In both cases the job has to keep its bytes.
    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errors");
        QTest::addColumn<QByteArray>("left");  // the job the line names, afterwards
        const QString usage = QStringLiteral("\nTry 'dotwright --help' for more information.\n");
        // The whole ~DG command up to its line end is replaced, so name and device come from
        // new.grf too. Put into the field instead, the same three bytes at one per row give
        // ^GFA,3,3,1, and the field keeps its place.
        const QByteArray stored = "~DGB:NEW.GRF,00003,001,E0A020" + kJob.mid(kJob.indexOf("\r\n"));
        QTest::newRow("the stored graphic") << QStringList{"--put-back", "new.grf", "--graphic", "1", "job.zpl"} << 0
                                            << QString() << stored;
        QTest::newRow("the field, options in another order")
            << QStringList{"--graphic", "2", "job.zpl", "--put-back", "new.grf"} << 0 << QString()
            << kJob.left(kJob.indexOf("^FO20")) + "^FO20,0^GFA,3,3,1,E0A020\r\n^FS^XZ\r\n";
        QTest::newRow("a graphic the job lacks") << QStringList{"--put-back", "new.grf", "--graphic", "3", "job.zpl"} << 1
                                                 << "dotwright: job.zpl: there is no graphic 3; the file holds 2\n" << kJob;
        QTest::newRow("compressed binary") << QStringList{"--put-back", "new.grf", "--graphic", "1", "binary.zpl"} << 1
                                           << "dotwright: binary.zpl: graphic 1 is in a format that is not written\n"
                                           << kBinary;
        QTest::newRow("a name that holds the job's prefix")
            << QStringList{"--put-back", "prefix.grf", "--graphic", "1", "job.zpl"} << 1
            << "dotwright: job.zpl: The graphic cannot be written into job.zpl.\n" << kJob;
        QTest::newRow("a read-only job") << QStringList{"--put-back", "new.grf", "--graphic", "1", "read-only.zpl"} << 1
                                         << "dotwright: read-only.zpl: The file read-only.zpl is protected.\n" << kJob;
        QTest::newRow("a missing job") << QStringList{"--put-back", "new.grf", "--graphic", "1", "gone.zpl"} << 1
                                       << "dotwright: gone.zpl: The file gone.zpl does not exist.\n" << QByteArray("<missing>");
        QTest::newRow("a missing graphic") << QStringList{"--put-back", "gone.grf", "--graphic", "1", "job.zpl"} << 1
                                           << "dotwright: gone.grf: The file gone.grf does not exist.\n" << kJob;
        QTest::newRow("the graphic from standard input") << QStringList{"--put-back", "-", "--graphic", "1", "job.zpl"}
                                                         << 0 << QString() << stored;
        QTest::newRow("the job as standard input") << QStringList{"--put-back", "new.grf", "--graphic", "1", "-"} << 2
                                                   << "dotwright: JOB is written in place: name its file, not -" + usage
                                                   << kJob;
        QTest::newRow("no graphic number") << QStringList{"--put-back", "new.grf", "job.zpl"} << 2
                                           << "dotwright: give --graphic N" + usage << kJob;
        QTest::newRow("no job") << QStringList{"--put-back", "new.grf", "--graphic", "1"} << 2
                                << "dotwright: give one FILE" + usage << kJob;
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, errors);
        QFETCH(QByteArray, left);
        const QByteArray grf = "~DGB:NEW.GRF,00003,001,E0A020\r\n";
        writeFile(path(QStringLiteral("new.grf")), grf);
        writeFile(job(), kJob);
        writeFile(path(QStringLiteral("read-only.zpl")), kJob);
        ::chmod(QFile::encodeName(path(QStringLiteral("read-only.zpl"))).constData(), 0444);
        writeFile(path(QStringLiteral("binary.zpl")), kBinary);
        writeFile(path(QStringLiteral("prefix.grf")), "~DGB:A^B.GRF,00003,001,E0A020\r\n");
        // The graphic is piped in for each line that holds -, also where - stands for the job and
        // is refused.
        const ProgramRun run =
            RunProgram(m_folder, arguments, arguments.contains(QStringLiteral("-")) ? grf : QByteArray());
        QVERIFY(run.Ended);
        QCOMPARE(run.Errors, errors);
        QCOMPARE(run.Output, QByteArray());
        QCOMPARE(run.Status, status);
        // The first argument ending in .zpl is the job to look at. Where the job is - or left out,
        // job.zpl is checked instead and has to be unchanged.
        const auto named = std::find_if(arguments.cbegin(), arguments.cend(),
                                        [](const QString& argument) { return argument.endsWith(QStringLiteral(".zpl")); });
        QCOMPARE(FileContents(path(named != arguments.cend() ? *named : QStringLiteral("job.zpl"))), left);
        QCOMPARE(FileContents(path(QStringLiteral("new.grf"))), grf);
    }
};

// Makes the QApplication that the widgets need.
QTEST_MAIN(TestPutBack)
#include "tst_putback.moc"
