#include "dotwright.h"
#include "support/FileFixtures.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void makeReadOnly(const QString& path) { ::chmod(QFile::encodeName(path).constData(), 0444); }

}  // namespace

// The file tests and the signature reader, on real files.
class TestFileTests : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

private slots:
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
        QVERIFY(Functions::FileIsMissing(m_folder.filePath(QStringLiteral("l*.grf"))) != 0);
        QVERIFY(Functions::FileIsMissing(m_folder.filePath(QStringLiteral("logo.gr?"))) != 0);
        QVERIFY(Functions::FileIsMissing(QStringLiteral("/no/such/folder/logo.grf")) != 0);
        QVERIFY(Functions::FileIsMissing(QString()) != 0);
    }

    void protectedFiles() {
        const QString readOnly = WriteFixture(m_folder, QStringLiteral("p-ro.grf"), "~DG");
        makeReadOnly(readOnly);
        QVERIFY(Functions::FileIsProtected(readOnly) > 0);
        QVERIFY(Functions::FileIsProtected(m_folder.path()) > 0);
        const QString locked = WriteFixture(m_folder, QStringLiteral("p-locked.grf"), "~DG");
        {
            const LockingChild holder(locked);
            QVERIFY(Functions::FileIsProtected(locked) > 0);
            QCOMPARE(Functions::GetFileLength(locked), -1);
        }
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
        QCOMPARE(Functions::GetFileLength(WriteFixture(m_folder, QStringLiteral("34.grf"), QByteArray(34, 'x'))), 34);
        const QString readOnly = WriteFixture(m_folder, QStringLiteral("len-ro.grf"), "abc");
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
        VarGlobais::FilePath = WriteFixture(m_folder, QStringLiteral("sig"), bytes);
        QCOMPARE(Functions::ReadSignature(), signature);
    }

    void signatureOfAnUnopenableFileThrows() {
        VarGlobais::FilePath = WriteFixture(m_folder, QStringLiteral("sig-ro"), "~DG");
        makeReadOnly(VarGlobais::FilePath);
        QVERIFY_THROWS_EXCEPTION(Failure, Functions::ReadSignature());
    }
};

QTEST_MAIN(TestFileTests)
#include "tst_filetests.moc"
