/*
 * Checks how a path is judged before anything is read from it, and what the readers then make of
 * it, using real files, pipes, folders and locks. The file tests put their files in a temporary
 * folder, call the function under test and compare its status. One folder serves the whole class,
 * so what a test leaves behind is still there for the next, and new tests need names of their own.
 * ReadSignature and the GRF reader take no path: they read the file named by VarGlobais::FilePath,
 * which has to be set first.
 */
#include "dotwright.h"
#include "files/NativePath.h"
#include "support/FileFixtures.h"

#include <QBuffer>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Clears the write bits for the owner too, so an ordinary user can still read the file but cannot
// open it for writing.
void makeReadOnly(const QString& path) { ::chmod(QFile::encodeName(path).constData(), 0444); }

}  // namespace

// The file tests and the signature reader, on real files.
class TestFileTests : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

private slots:
    // Zero means not missing. A plain visible file gets it, read-only or not, while a hidden file,
    // a folder, a pipe, a device and an empty path count as missing.
    void missing() {
        const QString present = WriteFixture(m_folder, QStringLiteral("logo.grf"), "~DG");
        const QString readOnly = WriteFixture(m_folder, QStringLiteral("ro.grf"), "~DG");
        makeReadOnly(readOnly);
        WriteFixture(m_folder, QStringLiteral(".hidden.grf"), "~DG");
        QDir(m_folder.path()).mkdir(QStringLiteral("folder.grf"));
        const QString fifo = m_folder.filePath(QStringLiteral("pipe.grf"));
        ::mkfifo(QFile::encodeName(fifo).constData(), 0644);
        QCOMPARE(Functions::FileIsMissing(present), qint16(0));
        QCOMPARE(Functions::FileIsMissing(readOnly), qint16(0));
        QVERIFY(Functions::FileIsMissing(m_folder.filePath(QStringLiteral(".hidden.grf"))) != 0);
        QVERIFY(Functions::FileIsMissing(m_folder.filePath(QStringLiteral("folder.grf"))) != 0);
        QVERIFY(Functions::FileIsMissing(fifo) != 0);
        QVERIFY(Functions::FileIsMissing(QStringLiteral("/dev/null")) != 0);
        // Both patterns would match logo.grf, which exists, so a nonzero status shows that the
        // name is taken literally.
        QVERIFY(Functions::FileIsMissing(m_folder.filePath(QStringLiteral("l*.grf"))) != 0);
        QVERIFY(Functions::FileIsMissing(m_folder.filePath(QStringLiteral("logo.gr?"))) != 0);
        QVERIFY(Functions::FileIsMissing(QStringLiteral("/no/such/folder/logo.grf")) != 0);
        QVERIFY(Functions::FileIsMissing(QString()) != 0);
        // A name that cannot be looked up may be a file: it is not missing.
        const QString loop = m_folder.filePath(QStringLiteral("loop.grf"));
        // A link to itself can never be resolved: the lookup fails with an error other than "no
        // such file".
        QVERIFY(QFile::link(loop, loop));
        QCOMPARE(Functions::FileIsMissing(loop), qint16(0));
        // 300 characters exceed the 255 bytes that common file systems allow for one name, so this
        // lookup fails too without telling whether the file exists.
        QCOMPARE(Functions::FileIsMissing(m_folder.filePath(QString(300, u'n'))), qint16(0));
        // Here the lookup fails because logo.grf is a file and not a folder. Nothing can exist
        // below it, so this failure does count as missing.
        QVERIFY(Functions::FileIsMissing(m_folder.filePath(QStringLiteral("logo.grf/x.grf"))) != 0);
    }

    void protectedFiles() {
        const QString readOnly = WriteFixture(m_folder, QStringLiteral("p-ro.grf"), "~DG");
        makeReadOnly(readOnly);
        QVERIFY(Functions::FileIsProtected(readOnly) > 0);
        // A folder cannot be written as a file, so it gets the same positive status as a read-only
        // file.
        QVERIFY(Functions::FileIsProtected(m_folder.path()) > 0);
    }

    void lockedFiles_data() {
        QTest::addColumn<Lock>("kind");
        QTest::newRow("whole file") << Lock::WholeFile;
        QTest::newRow("a range") << Lock::Range;
        QTest::newRow("lockf") << Lock::Lockf;
    }
    void lockedFiles() {
        QFETCH(Lock, kind);
        const QString locked = WriteFixture(m_folder, QStringLiteral("p-locked.grf"), "~DG");
        {
            // The block bounds the lifetime of the lock. The same file is protected, with length
            // -1, inside it and free after it, so the lock alone makes the difference.
            const LockingChild holder(locked, kind);
            QVERIFY(Functions::FileIsProtected(locked) > 0);
            QCOMPARE(Functions::GetFileLength(locked), -1);
        }
        QCOMPARE(Functions::FileIsProtected(locked), qint16(0));
    }

    // Both calls have a side effect: a name that does not exist yet is created as an empty file.
    // Each call gets a fresh name, because the first would already have created it for the second.
    void newNameIsCreatedEmpty() {
        const QString fresh = m_folder.filePath(QStringLiteral("new.grf"));
        QCOMPARE(Functions::FileIsProtected(fresh), qint16(0));
        QVERIFY(QFileInfo(fresh).isFile());
        QCOMPARE(QFileInfo(fresh).size(), 0);
        const QString other = m_folder.filePath(QStringLiteral("new2.grf"));
        QCOMPARE(Functions::GetFileLength(other), 0);
        QVERIFY(QFileInfo(other).isFile());
    }

    // The user may write the file, but where the folder is closed to him a save cannot keep it.
    void folderWithoutWritePermission_data() {
        QTest::addColumn<QString>("folderOwner");
        QTest::addColumn<bool>("existing");
        // The status expected back from the child: 0 where the file may be saved, 1 where it
        // counts as protected.
        QTest::addColumn<int>("status");
        QTest::newRow("own folder, existing file") << "1001" << true << 0;
        QTest::newRow("closed folder, existing file") << "0" << true << 1;
        QTest::newRow("closed folder, new name") << "0" << false << 1;
    }
    void folderWithoutWritePermission() {
        QFETCH(QString, folderOwner);
        QFETCH(bool, existing);
        QFETCH(int, status);
        if (const char* reason = CannotActAsAnotherUser()) QSKIP(reason);
        // A folder separate from m_folder, because QTemporaryDir makes its folder private to its
        // owner and user 1001 must be able to pass through it.
        QTemporaryDir reachable;
        ::chmod(QFile::encodeName(reachable.path()).constData(), 0755);
        const QString folder = reachable.filePath(QStringLiteral("folder"));
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), folderOwner.toUInt(), 0), 0);
        const QString target = folder + QStringLiteral("/x.grf");
        if (existing) {
            WriteFixture(reachable, QStringLiteral("folder/x.grf"), "~DG");
            // The file belongs to user 1001 whoever owns the folder, so a status of 1 can only
            // come from the folder.
            QCOMPARE(::chown(QFile::encodeName(target).constData(), 1001, 1001), 0);
        }
        // The folder's group is 0, so the child also drops its group and supplementary groups;
        // otherwise it could keep rights through them.
        QCOMPARE(RunSaveChildAs({"--reuid=1001", "--regid=1001", "--clear-groups"}, {"protected", target}), status);
    }

    void lengths() {
        QCOMPARE(Functions::GetFileLength(WriteFixture(m_folder, QStringLiteral("34.grf"), QByteArray(34, 'x'))), 34);
        const QString readOnly = WriteFixture(m_folder, QStringLiteral("len-ro.grf"), "abc");
        makeReadOnly(readOnly);
        // The file is readable, yet its length is refused: -1 stands for a file that cannot be
        // opened for writing as well.
        QCOMPARE(Functions::GetFileLength(readOnly), -1);
    }

    void lengthOverTwoGigabytes() {
        const QString sparse = m_folder.filePath(QStringLiteral("sparse.grf"));
        QFile file(sparse);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Growing an empty file leaves a hole, so the 3221225472 bytes take next to no disk space.
        // That length does not fit a signed 32-bit number, and the function answers with the fixed
        // value 2000000001 instead.
        QVERIFY(file.resize(qint64(3) << 30));
        file.close();
        QCOMPARE(Functions::GetFileLength(sparse), 2000000001);
    }

    void signature_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("signature");
        QTest::newRow("grf") << QByteArray("~DGR:LOGO.GRF,") << "~DG";
        QTest::newRow("jpeg") << QByteArray("\xFF\xD8\xFF\xE0", 4) << QString::fromLatin1("\xFF\xD8\xFF", 3);
        // A signature has three characters whatever the file's length: missing bytes become NUL
        // characters. The explicit length 3 is needed because the literal would otherwise end at
        // its first NUL.
        QTest::newRow("short") << QByteArray("B") << QString::fromLatin1("B\0\0", 3);
        QTest::newRow("empty") << QByteArray() << QString::fromLatin1("\0\0\0", 3);
    }
    void signature() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, signature);
        VarGlobais::FilePath = WriteFixture(m_folder, QStringLiteral("sig"), bytes);
        QCOMPARE(Functions::ReadSignature(), signature);
    }

    // The Open command's checks found one file: what stands at its name when a reader opens it
    // must be that file, and no reader waits on what is there instead.
    void readersReadOnlyTheCheckedFile_data() {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("swap");
        for (const char* reader : {"signature", "grf reader", "picture header", "picture"})
            for (const char* swap : {"none", "pipe", "other file"})
                QTest::addRow("%s, %s", reader, swap) << reader << swap;
    }
    void readersReadOnlyTheCheckedFile() {
        QFETCH(QString, reader);
        QFETCH(QString, swap);
        const frm_Dotwright window;
        QByteArray bytes = "~DGX.GRF,00001,001,FF\r\n";
        if (reader.startsWith(QStringLiteral("picture"))) {
            QImage picture(2, 2, QImage::Format_RGB32);
            picture.fill(Qt::black);
            // The picture is written over the GRF text from its start. A BMP has 54 bytes of
            // headers alone against 23 bytes of text, so nothing of the text is left.
            QBuffer buffer(&bytes);
            QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "BMP"));
        }
        const QString path = WriteFixture(m_folder, QStringLiteral("checked"), bytes);
        FileStamp checked;
        // The check fills in the stamp of the file as it stands now, so it must run before the
        // swap.
        QCOMPARE(Functions::FileIsProtected(path, checked), qint16(0));
        if (swap == QStringLiteral("pipe")) {
            QVERIFY(QFile::remove(path));
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        } else if (swap == QStringLiteral("other file")) {
            // QFile::rename does not replace an existing file, so the fallback removes the checked
            // file first. The other file holds the same bytes and is created while the checked one
            // still exists, so only the file's identity can tell them apart.
            QVERIFY(QFile::rename(WriteFixture(m_folder, QStringLiteral("other"), bytes), path) ||
                    (QFile::remove(path) && QFile::rename(m_folder.filePath(QStringLiteral("other")), path)));
        }
        const OnlyCheckedFileOpens onlyTheChecked(path, checked);
        VarGlobais::FilePath = path;
        // A reader that waits on the pipe ends the test here instead of hanging it.
        ::alarm(20);
        bool read = false;
        // A reader refuses by throwing Failure or by giving a wrong result; both leave read false,
        // which is right for the two swapped cases.
        try {
            if (reader == QStringLiteral("signature")) read = Functions::ReadSignature() == QStringLiteral("~DG");
            else if (reader == QStringLiteral("grf reader")) read = Functions::TryReadGrfFile();
            else if (reader == QStringLiteral("picture header")) read = PictureFiles::HeaderSize(path) == QSize(2, 2);
            else read = PictureFiles::Load(path).size() == QSize(2, 2);
        } catch (const Failure&) {
        }
        ::alarm(0);
        QCOMPARE(read, swap == QStringLiteral("none"));
        QFile::remove(path);
    }

    // A path's text gives back the very bytes it came from, whatever they are; names whose bytes
    // differ never share a text, though they may show alike.
    void pathsKeepTheirBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        const QString bad = QString(QChar::ReplacementCharacter);
        QTest::newRow("text") << QByteArray("/labels/logo.grf") << "/labels/logo.grf";
        QTest::newRow("UTF-8") << QByteArray("/caf\xc3\xa9.grf") << QString::fromUtf8("/caf\xc3\xa9.grf");
        QTest::newRow("a Latin-1 byte") << QByteArray("/caf\xe9.grf") << "/caf" + bad + ".grf";
        QTest::newRow("another Latin-1 byte") << QByteArray("/caf\xe8.grf") << "/caf" + bad + ".grf";
        // These three bytes would decode to U+DCE9, a lone surrogate, which UTF-8 forbids. Each
        // undecodable byte shows as one replacement character, hence three of them.
        QTest::newRow("an encoded surrogate") << QByteArray("/\xed\xb3\xa9") << "/" + bad + bad + bad;
        QTest::newRow("an overlong slash") << QByteArray("/a\xc0\xaf") << "/a" + bad + bad;
        QTest::newRow("cut short") << QByteArray("/\xe2\x82") << "/" + bad + bad;
        QTest::newRow("past U+10FFFF") << QByteArray("/\xf4\x90\x80\x80") << "/" + bad + bad + bad + bad;
        QTest::newRow("four bytes, then a stray one")
            << QByteArray("/\xf0\x9f\x98\x80\xff") << QString::fromUtf8("/\xf0\x9f\x98\x80") + bad;
    }
    void pathsKeepTheirBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString text = TextOfNativePath(bytes);
        // The text keeps what the shown form loses: the names with bytes E9 and E8 look alike in
        // ShownText, so only the unshown text can lead back to the file.
        QCOMPARE(NativePath(text), bytes);
        QCOMPARE(ShownText(text), shown);
        for (const QByteArray other : {QByteArray("/caf\xe9.grf"), QByteArray("/caf\xe8.grf"), QByteArray("/\xed\xb3\xa9")})
            if (other != bytes) QVERIFY(TextOfNativePath(other) != text);
    }

    // The file can be read, but the signature reader throws for it, unlike for a short or empty
    // file, which it pads.
    void signatureOfAnUnopenableFileThrows() {
        VarGlobais::FilePath = WriteFixture(m_folder, QStringLiteral("sig-ro"), "~DG");
        makeReadOnly(VarGlobais::FilePath);
        QVERIFY_THROWS_EXCEPTION(Failure, Functions::ReadSignature());
    }
};

QTEST_MAIN(TestFileTests)
#include "tst_filetests.moc"
