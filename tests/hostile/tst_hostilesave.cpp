/*
 * Drives the main window's save through a data table of faults and checks that a failed save
 * changes nothing the user can see or has stored. Each row names a fault, a way in (the Save
 * button or the window's close) and the message lines expected from it. The test writes a small
 * old file, shows a larger edited document, sets the fault up, triggers the save and compares
 * file, folder listing, title and globals with what it noted before. The file dialog is replaced
 * by a handler that answers from two members, so these must be set before the click.
 */
#include "dotwright.h"
#include "support/FileFixtures.h"
#include "support/MessageRecorder.h"
#include "support/ShownDocument.h"
#include "support/SmallDisk.h"

#include <QAbstractButton>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Has to be a readable graphic and not just filler, because the exit rows load it with ReadGrfFile
// before the save.
const QByteArray kOld = "~DGOLD.GRF,00001,001,FF\r\n";

}  // namespace

// Saves that meet a full disk, a lock held by another process, a read-only target or a write
// that fails part-way: the old file stays byte for byte, nothing is left beside it, and the
// document keeps its mark.
class TestHostileSave : public QObject {
    Q_OBJECT

    std::optional<MessageRecorder> m_messages;
    // The dialog handler reads this and m_filter when the dialog is asked for, so a test can set
    // them after init has installed it.
    QString m_chosen;
    int m_filter = 1;
    QTemporaryDir m_base;
    QString m_folder;
    SmallDisk m_disk;
    std::unique_ptr<frm_Dotwright> m_window;

    // Works only after init has set m_folder.
    QString path(const QString& name) const { return m_folder + u'/' + name; }

    // A document larger than what the full disk has room for.
    void makeLargeEditedDocument() {
        // 75 bytes per row times 600 rows, at two hex digits a byte, gives 90000 digits.
        ShowDocument(QString(2 * 75 * 600, u'A'), 75, 600,
                     {.path = path(QStringLiteral("doc.grf")), .name = QStringLiteral("BIG.GRF")});
        // The mark is set after the document is shown and before the title is refreshed, so that
        // the title is built from the edited state.
        VarGlobais::Modified = 1;
        Functions::UpdateTitle();
    }

private slots:
    void init() {
        m_messages.emplace();
        // A subfolder serves as mount point, so m_base itself stays an ordinary folder that
        // outlives each mount.
        m_folder = m_base.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(m_folder));
        Forms::SetFileDialogHandler([this](CommonDialog& dialog, bool) {
            dialog.FileName = m_chosen;
            dialog.FilterIndex = m_filter;
            return true;
        });
        m_window = std::make_unique<frm_Dotwright>();
    }
    void cleanup() {
        // The window goes first, while the recorder and the dialog handler it may call are still
        // in place.
        m_window.reset();
        m_messages.reset();
        Forms::SetFileDialogHandler({});
        // Unmounting must come before the removal, since a folder cannot be removed while a disk
        // is mounted on it.
        m_disk.Unmount();
        QDir(m_folder).removeRecursively();
    }

    void faults_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("messages");
        // Matters only for the exit rows: true means that the failed save must also stop the
        // window from closing.
        QTest::addColumn<bool>("staysOpen");
        const QString replace = QStringLiteral("The file target.grf already exist.\nReplace the file ?|20|Save File As");
        const QString replaceBitmap = QStringLiteral("The file target.bmp already exist.\nReplace the file ?|20|Save File As");
        const QString writer = QStringLiteral("An error occurred when saving file target.grf|16|Save File");
        const QString exitQuestion = QStringLiteral("Save changes in target.grf before exiting?|20|Dotwright 2");
        QTest::newRow("full disk, Save") << "full" << "save" << QStringList{replace, writer} << false;
        QTest::newRow("full disk, exit") << "full" << "exit" << QStringList{exitQuestion, writer} << true;
        const QString bitmapWriter = QStringLiteral("An error occurred when saving file target.bmp|16|Save File");
        QTest::newRow("full disk, bitmap") << "full" << "bitmap" << QStringList{replaceBitmap, bitmapWriter} << false;
        QTest::newRow("full disk, hard-linked, exit") << "full, linked" << "exit" << QStringList{exitQuestion, writer} << true;
        QTest::newRow("locked, Save") << "lock" << "save"
                                      << QStringList{replace, "The file target.grf is protected.|16|Save File As"} << false;
        // Exit asks its own question and brings up no Save As dialog, so a lock is reported here
        // by the writer's message and not as a protected file.
        QTest::newRow("locked, exit") << "lock" << "exit" << QStringList{exitQuestion, writer} << true;
        QTest::newRow("locked, bitmap") << "lock" << "bitmap"
                                        << QStringList{replaceBitmap, "The file target.bmp is protected.|16|Save File As"} << false;
        QTest::newRow("read-only, bitmap") << "read-only" << "bitmap"
                                           << QStringList{replaceBitmap, "The file target.bmp is protected.|16|Save File As"} << false;
        QTest::newRow("write fails part-way, bitmap") << "size limit" << "bitmap"
                                                      << QStringList{replaceBitmap, bitmapWriter} << false;
        QTest::newRow("write fails part-way, exit") << "size limit" << "exit" << QStringList{exitQuestion, writer} << true;
    }
    void faults() {
        QFETCH(QString, fault);
        QFETCH(QString, entry);
        QFETCH(QStringList, messages);
        QFETCH(bool, staysOpen);
        const bool full = fault.startsWith(QStringLiteral("full"));
        const bool linked = fault.endsWith(QStringLiteral("linked"));
        if (full && ::geteuid() != 0) QSKIP(SmallDisk::kNeedsRoot);
        if (full) QVERIFY(m_disk.Mount(m_folder));
        const QString extension = entry == QStringLiteral("bitmap") ? QStringLiteral(".bmp") : QStringLiteral(".grf");
        const QString target = path(QStringLiteral("target") + extension);
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(kOld);
        old.close();
        const QString otherName = path(QStringLiteral("other.grf"));
        // A second name for the same file shows whether a save wrote into the shared content:
        // otherName would then change as well.
        if (linked) QVERIFY(::link(QFile::encodeName(target).constData(), QFile::encodeName(otherName).constData()) == 0);
        if (entry == QStringLiteral("exit")) {
            // The exit question writes over the file the document was read from.
            VarGlobais::FilePath = target;
            Functions::ReadGrfFile();
        }
        makeLargeEditedDocument();
        // Showing the large document set the path to doc.grf, so it is pointed back at the target
        // that exit is to overwrite.
        if (entry == QStringLiteral("exit")) {
            VarGlobais::FilePath = target;
            Functions::UpdateTitle();
        }
        const QString title = m_window->windowTitle();
        const QString filePath = VarGlobais::FilePath;
        // Filling waits until the old file and its link exist, as they need room themselves, and
        // precedes the listing, so that whatever it adds to the folder is in both lists.
        if (full) QVERIFY(m_disk.Fill(linked ? 16384 : 0));
        // This takes write permission from the file but not from its folder, where a rename over
        // the file would still be possible; the row expects a refusal all the same.
        if (fault == QStringLiteral("read-only")) ::chmod(QFile::encodeName(target).constData(), 0444);
        const QStringList before = QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System);

        m_messages->Answer({Forms::ResultYes});
        m_chosen = target;
        m_filter = entry == QStringLiteral("bitmap") ? 2 : 1;
        bool open = true;
        {
            // The lock and the limit live only in this block, so both are gone before the checks
            // below read the files.
            std::optional<LockingChild> lock;
            if (fault == QStringLiteral("lock")) lock.emplace(target);
            std::optional<FileSizeLimit> limit;
            if (fault == QStringLiteral("size limit")) limit.emplace(1000);
            // close() returns true when the window did close, hence the negation.
            if (entry == QStringLiteral("exit")) open = !m_window->close();
            else m_window->findChild<QAbstractButton*>(QStringLiteral("bt_SaveGRF"))->click();
        }
        QCOMPARE(m_messages->Lines(), messages);
        // For the Save button the window was not asked to close, so open is still true and the
        // second half of the condition expects that.
        QCOMPARE(open, staysOpen || entry != QStringLiteral("exit"));
        QCOMPARE(FileContents(target), kOld);
        if (linked) QCOMPARE(FileContents(otherName), kOld);
        // Hidden files are listed too, so a leftover temporary or backup file with a leading dot
        // would show up.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System), before);
        QCOMPARE(VarGlobais::Modified, qint16(1));
        QCOMPARE(VarGlobais::FilePath, filePath);
        QCOMPARE(m_window->windowTitle(), title);
        ::chmod(QFile::encodeName(target).constData(), 0644);
    }

    void failedSaveThroughALinkToNowhere() {
        if (::geteuid() != 0) QSKIP(SmallDisk::kNeedsRoot);
        QVERIFY(m_disk.Mount(m_folder));
        const QString link = path(QStringLiteral("link.grf"));
        // The target is relative and does not exist, so the link dangles; the expected messages
        // therefore hold no question about replacing a file.
        QCOMPARE(::symlink("real.grf", QFile::encodeName(link).constData()), 0);
        makeLargeEditedDocument();
        QVERIFY(m_disk.Fill());
        // A failed check inside a helper returns from that helper only, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed()) return;
        const QStringList before = QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        m_chosen = link;
        m_filter = 1;
        m_window->findChild<QAbstractButton*>(QStringLiteral("bt_SaveGRF"))->click();
        QCOMPARE(m_messages->Lines(), QStringList{"An error occurred when saving file link.grf|16|Save File"});
        // The link must still be a link to the same name, not replaced by a file; symLinkTarget
        // gives the absolute path.
        QCOMPARE(QFile::symLinkTarget(link), path(QStringLiteral("real.grf")));
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System), before);
    }
};

QTEST_MAIN(TestHostileSave)
#include "tst_hostilesave.moc"
