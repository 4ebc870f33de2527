#include "files/SafeWrite.h"
#include "support/FileFixtures.h"

#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace {

const QFileDevice::Permissions kOthersAndGroup = QFile::ReadGroup | QFile::WriteGroup |
                                                 QFile::ExeGroup | QFile::ReadOther |
                                                 QFile::WriteOther | QFile::ExeOther;

}  // namespace

// A process saving a 600 x 600 document over and over, killed at random moments: the file is
// always one whole version, or, while it is written in place, its backup holds one; and, once
// the user was asked about a backup, the next save leaves nothing of ours beside it.
class TestKillSave : public QObject {
    Q_OBJECT

private slots:
    void killedSaves_data() {
        QTest::addColumn<bool>("linked");
        QTest::newRow("renamed into place") << false;
        QTest::newRow("written in place, hard-linked") << true;
    }
    void killedSaves() {
        QFETCH(bool, linked);
        const QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("doc.grf"));
        QVERIFY(WriteFileReplacing(target, DocumentVersion(0)));
        QStringList alone{QStringLiteral("doc.grf")};
        if (linked) {
            const QString other = folder.filePath(QStringLiteral("other.grf"));
            QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(other).constData()), 0);
            alone << QStringLiteral("other.grf");
        }
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator moments(seed);
        int leftBehind = 0;
        for (int kill = 0; kill < 40; ++kill) {
            QProcess saver;
            saver.start(QStringLiteral(SAVE_CHILD), {QStringLiteral("loop"), target});
            QVERIFY(saver.waitForStarted());
            QThread::usleep(moments.bounded(5000, 60000));
            ::kill(pid_t(saver.processId()), SIGKILL);
            QVERIFY(saver.waitForFinished());

            const QStringList entries = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
            const QStringList backups = entries.filter(QRegularExpression(QStringLiteral("^\\.dotwright-.*\\.bak$")));
            const bool whole = IsDocumentVersion(FileContents(target));
            const bool backedUp = linked && backups.size() == 1 && IsDocumentVersion(FileContents(folder.filePath(backups.first())));
            QVERIFY2(whole || backedUp, qPrintable(QStringLiteral("kill %1 of seed %2 left a broken file").arg(kill).arg(seed)));
            // A backup may hold private content: nobody but the saver reads it.
            for (const QString& backup : backups)
                QCOMPARE(QFileInfo(folder.filePath(backup)).permissions() & kOthersAndGroup,
                         QFileDevice::Permissions());
            leftBehind += entries.size() > alone.size();

            // The open that follows asks about a backup of a file that changed; then the next save
            // may remove it.
            if (const std::optional<KeptCopy> kept = UnfinishedSaveOf(target)) ReleaseKeptCopy(*kept);
            QVERIFY(WriteFileReplacing(target, DocumentVersion(kill)));
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), alone);
            QCOMPARE(FileContents(target), DocumentVersion(kill));
        }
        qInfo("%d of 40 kills left a file of ours beside the document", leftBehind);
    }
};

QTEST_GUILESS_MAIN(TestKillSave)
#include "tst_killsave.moc"
