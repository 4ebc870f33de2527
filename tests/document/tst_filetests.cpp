#include "dotwright.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write a fixture");
    file.write(bytes);
    return path;
}

void makeReadOnly(const QString& path) { ::chmod(QFile::encodeName(path).constData(), 0444); }

// Another process that holds an exclusive lock on path until it is killed.
pid_t lockInAnotherProcess(const QString& path) {
    int ready[2];
    if (::pipe(ready) != 0) qFatal("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
        ::flock(fd, LOCK_EX);
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char c;
    (void)!::read(ready[0], &c, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    return child;
}

void stop(pid_t child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

}  // namespace

// The file tests and the signature reader, on real files.
class TestFileTests : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

private slots:
    void missing() {
        const QString present = writeFile(m_folder, QStringLiteral("logo.grf"), "~DG");
        const QString readOnly = writeFile(m_folder, QStringLiteral("ro.grf"), "~DG");
        makeReadOnly(readOnly);
        writeFile(m_folder, QStringLiteral(".hidden.grf"), "~DG");
        QDir(m_folder.path()).mkdir(QStringLiteral("folder.grf"));
        const QString fifo = m_folder.filePath(QStringLiteral("pipe.grf"));
        ::mkfifo(QFile::encodeName(fifo).constData(), 0644);
        QCOMPARE(Functions::FileIsMissing(present), qint16(0));
        QCOMPARE(Functions::FileIsMissing(readOnly), qint16(0));
        QVERIFY(Functions::FileIsMissing(m_folder.filePath(QStringLiteral(".hidden.grf"))) != 0);
        QVERIFY(Functions::FileIsMissing(m_folder.filePath(QStringLiteral("folder.grf"))) != 0);
        QVERIFY(Functions::FileIsMissing(fifo) != 0);
        QVERIFY(Functions::FileIsMissing(QStringLiteral("/dev/null")) != 0);
        QVERIFY(Functions::FileIsMissing(m_folder.filePath(QStringLiteral("l*.grf"))) != 0);
        QVERIFY(Functions::FileIsMissing(m_folder.filePath(QStringLiteral("logo.gr?"))) != 0);
        QVERIFY(Functions::FileIsMissing(QStringLiteral("/no/such/folder/logo.grf")) != 0);
        QVERIFY(Functions::FileIsMissing(QString()) != 0);
    }

    void protectedFiles() {
        const QString readOnly = writeFile(m_folder, QStringLiteral("p-ro.grf"), "~DG");
        makeReadOnly(readOnly);
        QVERIFY(Functions::FileIsProtected(readOnly) > 0);
        QVERIFY(Functions::FileIsProtected(m_folder.path()) > 0);
        const QString locked = writeFile(m_folder, QStringLiteral("p-locked.grf"), "~DG");
        const pid_t holder = lockInAnotherProcess(locked);
        QVERIFY(Functions::FileIsProtected(locked) > 0);
        QCOMPARE(Functions::GetFileLength(locked), -1);
        stop(holder);
        QCOMPARE(Functions::FileIsProtected(locked), qint16(0));
    }

    void newNameIsCreatedEmpty() {
        const QString fresh = m_folder.filePath(QStringLiteral("new.grf"));
        QCOMPARE(Functions::FileIsProtected(fresh), qint16(0));
        QVERIFY(QFileInfo(fresh).isFile());
        QCOMPARE(QFileInfo(fresh).size(), 0);
        const QString other = m_folder.filePath(QStringLiteral("new2.grf"));
        QCOMPARE(Functions::GetFileLength(other), 0);
        QVERIFY(QFileInfo(other).isFile());
    }

    void folderWithoutWritePermission() {
        if (::geteuid() == 0) QSKIP("root may write any folder");
        QTemporaryDir closed;
        ::chmod(QFile::encodeName(closed.path()).constData(), 0555);
        QVERIFY(Functions::FileIsProtected(closed.filePath(QStringLiteral("x.grf"))) > 0);
        ::chmod(QFile::encodeName(closed.path()).constData(), 0755);
    }

    void lengths() {
        QCOMPARE(Functions::GetFileLength(writeFile(m_folder, QStringLiteral("34.grf"), QByteArray(34, 'x'))), 34);
        const QString readOnly = writeFile(m_folder, QStringLiteral("len-ro.grf"), "abc");
        makeReadOnly(readOnly);
        QCOMPARE(Functions::GetFileLength(readOnly), -1);
    }

    void lengthOverTwoGigabytes() {
        const QString sparse = m_folder.filePath(QStringLiteral("sparse.grf"));
        QFile file(sparse);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(3) << 30));
        file.close();
        QCOMPARE(Functions::GetFileLength(sparse), 2000000001);
    }

    void signature_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("signature");
        QTest::newRow("grf") << QByteArray("~DGR:LOGO.GRF,") << "~DG";
        QTest::newRow("jpeg") << QByteArray("\xFF\xD8\xFF\xE0", 4) << QString::fromLatin1("\xFF\xD8\xFF", 3);
        QTest::newRow("short") << QByteArray("B") << QString::fromLatin1("B\0\0", 3);
        QTest::newRow("empty") << QByteArray() << QString::fromLatin1("\0\0\0", 3);
    }
    void signature() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, signature);
        VarGlobais::FilePath = writeFile(m_folder, QStringLiteral("sig"), bytes);
        QCOMPARE(Functions::ReadSignature(), signature);
    }

    void signatureOfAnUnopenableFileThrows() {
        VarGlobais::FilePath = writeFile(m_folder, QStringLiteral("sig-ro"), "~DG");
        makeReadOnly(VarGlobais::FilePath);
        QVERIFY_THROWS_EXCEPTION(Failure, Functions::ReadSignature());
    }
};

QTEST_MAIN(TestFileTests)
#include "tst_filetests.moc"
