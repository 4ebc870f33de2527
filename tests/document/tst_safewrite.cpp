/*
 * Saves GRF content over fixture files whose owner, links, attributes or neighbours make a plain
 * rename risky, then checks the bytes, the metadata and what else lies in the folder. Every data
 * row works in a folder of its own that is set up before it and removed after it, so a full
 * listing of that folder exposes temporaries and backups left behind. Saves run in this process
 * or, where another user must act, in a child process. Comparing inode numbers tells a replaced
 * file from one written in place. The order of disk syncs is recorded through an observer that can
 * also make a sync fail.
 */
#include "dotwright.h"
#include "files/SafeWrite.h"
#include "files/SaveSeams.h"
#include "support/FileFixtures.h"

#include <QtTest>

#include <cerrno>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The two versions differ in length, 25 bytes against 27, as well as in content, so a cut or
// partly overwritten file equals neither.
const QByteArray kOld = "~DGOLD.GRF,00001,001,FF\r\n";
const QByteArray kNew = "~DGNEW.GRF,00002,001,0F0F\r\n";

// Uses lstat, so a symbolic link would be described itself rather than its target. The result of
// the call is not checked; the struct starts zeroed.
struct stat statOf(const QString& path) {
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

// Collects names and values into a map, so two files compare equal whatever order the kernel lists
// their attributes in. Names and values are read into 4096-byte buffers.
QMap<QByteArray, QByteArray> attributesOf(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    QByteArray names(4096, '\0');
    // An error returns -1, which qMax turns into 0, so a file whose attributes cannot be listed
    // yields an empty map.
    names.truncate(qMax<ssize_t>(::listxattr(name.constData(), names.data(), size_t(names.size())), 0));
    QMap<QByteArray, QByteArray> attributes;
    for (const QByteArray& attribute : names.split('\0')) {
        // listxattr ends each name with a zero byte, so the split leaves an empty piece after the
        // last one.
        if (attribute.isEmpty()) continue;
        QByteArray value(4096, '\0');
        value.truncate(qMax<ssize_t>(::getxattr(name.constData(), attribute.constData(), value.data(), size_t(value.size())), 0));
        attributes.insert(attribute, value);
    }
    return attributes;
}

// An access ACL as the kernel stores it: owner rw, user 1003 rw, owning group r, mask r, others
// nothing. The mask keeps user 1003 from writing.
QByteArray aclWithAMask() {
    QByteArray acl;
    // Appends one entry of 8 bytes: tag, permissions and id. With the 4-byte version in front, the
    // five entries make 4 + 5 * 8 = 44 bytes.
    const auto add = [&acl](quint16 tag, quint16 permissions, quint32 id) {
        acl.append(reinterpret_cast<const char*>(&tag), 2);
        acl.append(reinterpret_cast<const char*>(&permissions), 2);
        acl.append(reinterpret_cast<const char*>(&id), 4);
    };
    const quint32 version = 2;
    acl.append(reinterpret_cast<const char*>(&version), 4);
    // The id 0xFFFFFFFF marks an entry that names no particular user or group; of these five, the
    // entry for user 1003 is the one with a real id.
    add(0x01, 6, 0xFFFFFFFF);
    add(0x02, 6, 1003);
    add(0x04, 4, 0xFFFFFFFF);
    add(0x10, 4, 0xFFFFFFFF);
    add(0x20, 0, 0xFFFFFFFF);
    return acl;
}

// Which version a file's bytes are.
QString versionOf(const QByteArray& bytes) {
    if (bytes == kOld) return QStringLiteral("old");
    if (bytes == kNew) return QStringLiteral("new");
    // The sync rows for a new file count on FileContents giving "<missing>" while the target does
    // not exist yet.
    return bytes == "<missing>" ? QStringLiteral("missing") : QStringLiteral("other");
}

// Reads through the descriptor a save is syncing, which may have no name in the folder yet. pread
// leaves the file offset alone, so looking does not disturb the save. A failed read gives empty
// bytes, which versionOf reports as "other".
QByteArray contentOf(int fd) {
    QByteArray bytes(4096, Qt::Uninitialized);
    bytes.truncate(qMax<ssize_t>(::pread(fd, bytes.data(), size_t(bytes.size()), 0), 0));
    return bytes;
}

// An empty saver saves in this process; otherwise the child runs under the given ids and exit code
// 0 counts as success. The content travels as a command-line argument, which suits the short ASCII
// versions used here.
bool writtenAs(const QStringList& saver, const QString& path, const QByteArray& bytes) {
    if (saver.isEmpty()) return WriteFileReplacing(path, bytes).has_value();
    return RunSaveChildAs(saver, {QStringLiteral("save"), path, QString::fromLatin1(bytes)}) == 0;
}

}  // namespace

// The safe writer on files that a rename would change or lose: other owners, hard links, ACL
// entries and attributes, links, long names, and what an earlier save left behind.
class TestSafeWrite : public QObject {
    Q_OBJECT

    QTemporaryDir m_base;
    QString m_folder;

    QString path(const QString& name) const { return m_folder + u'/' + name; }
    // Hidden is needed to see names that start with a dot, and System to see links that lead
    // nowhere. Without them a leftover could escape the comparisons.
    QStringList entries() const {
        return QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Opening for writing empties an existing file but keeps its inode, which leftoversOfOurs
    // relies on when it changes the target. A failure aborts the whole run, since no later check
    // would mean anything.
    QString fixture(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write a fixture");
        return file.fileName();
    }

private slots:
    void initTestCase() {
        // Other ids reach the fixtures; a world-writable sticky folder would guard them instead.
        QCOMPARE(::chmod(QFile::encodeName(m_base.path()).constData(), 0755), 0);
    }
    void init() {
        // The replacements apply to the row's tag alone. For example, "to a file" in linksStay
        // gives the folder "linksStay-to-a-file".
        m_folder = m_base.filePath(QString::fromLatin1(QTest::currentTestFunction()) + u'-' +
                                   QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u','));
        QVERIFY(QDir().mkpath(m_folder));
    }
    void cleanup() { QDir(m_folder).removeRecursively(); }

    void keepsOwnerGroupAndMode_data() {
        QTest::addColumn<QStringList>("saver");
        QTest::addColumn<uint>("owner");
        QTest::addColumn<uint>("group");
        QTest::addColumn<uint>("mode");
        // sameFile says whether the inode must survive. Root can give a new file any owner, and an
        // owner can give it a group he belongs to, so those rows expect a replacement. User 1001
        // can neither give a file to user 1002 nor to a group he is not in, so a replacement would
        // lose the owner or group and the file must be written in place.
        QTest::addColumn<bool>("sameFile");
        const QStringList member{"--reuid=1001", "--regid=1001", "--groups=2000"};
        QTest::newRow("root, another owner's file") << QStringList() << 1002u << 2000u << 0640u << false;
        QTest::newRow("group member, another owner's file") << member << 1002u << 2000u << 0664u << true;
        QTest::newRow("owner, in the file's group") << member << 1001u << 2000u << 0640u << false;
        QTest::newRow("owner, of a group he left")
            << QStringList{"--reuid=1001", "--regid=1001", "--clear-groups"} << 1001u << 2000u << 0664u << true;
    }
    void keepsOwnerGroupAndMode() {
        QFETCH(QStringList, saver);
        QFETCH(uint, owner);
        QFETCH(uint, group);
        QFETCH(uint, mode);
        QFETCH(bool, sameFile);
        if (const char* reason = CannotActAsAnotherUser()) QSKIP(reason);
        // Lets user 1001 create and rename files here. Otherwise the rows for that user would be
        // decided by the folder's permissions instead of the target's ownership.
        QCOMPARE(::chown(QFile::encodeName(m_folder).constData(), 1001, 1001), 0);
        const QString target = fixture(QStringLiteral("target.grf"), kOld);
        const QByteArray name = QFile::encodeName(target);
        QCOMPARE(::chown(name.constData(), owner, group), 0);
        QCOMPARE(::chmod(name.constData(), mode), 0);
        const ino_t inode = statOf(target).st_ino;
        QVERIFY(writtenAs(saver, target, kNew));
        QCOMPARE(FileContents(target), kNew);
        const struct stat saved = statOf(target);
        QCOMPARE(uint(saved.st_uid), owner);
        QCOMPARE(uint(saved.st_gid), group);
        QCOMPARE(uint(saved.st_mode & 07777), mode);
        // A replacement exists beside the old file before it takes over the name, so the two
        // cannot share an inode number and the comparison is reliable.
        QCOMPARE(saved.st_ino == inode, sameFile);
        QCOMPARE(entries(), QStringList{"target.grf"});
    }

    void keepsAclAndAttributes_data() {
        QTest::addColumn<QStringList>("saver");
        QTest::newRow("root") << QStringList();
        QTest::newRow("owner") << QStringList{"--reuid=1001", "--regid=1001", "--clear-groups"};
    }
    void keepsAclAndAttributes() {
        QFETCH(QStringList, saver);
        if (const char* reason = CannotActAsAnotherUser()) QSKIP(reason);
        QCOMPARE(::chown(QFile::encodeName(m_folder).constData(), 1001, 1001), 0);
        const QString target = fixture(QStringLiteral("target.grf"), kOld);
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const int fd = file.handle();
            QCOMPARE(::fchown(fd, 1001, 1001), 0);
            // The mode is set before the ACL because chmod on a file with such an ACL rewrites its
            // mask. 0640 also agrees with the entries: owner 6, mask 4 shown as the group bits,
            // others 0.
            QCOMPARE(::fchmod(fd, 0640), 0);
            const QByteArray acl = aclWithAMask();
            if (::fsetxattr(fd, "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0) != 0 ||
                ::fsetxattr(fd, "user.stock", "thermal", 7, 0) != 0)
                QSKIP("this file system keeps no ACL entries or extended attributes");
        }
        // Read back from the file rather than built from the values set above, so attributes the
        // system itself added are compared too.
        const QMap<QByteArray, QByteArray> attributes = attributesOf(target);
        const struct stat before = statOf(target);
        QVERIFY(writtenAs(saver, target, kNew));
        QCOMPARE(FileContents(target), kNew);
        QCOMPARE(attributesOf(target), attributes);
        QCOMPARE(statOf(target).st_mode, before.st_mode);
        QCOMPARE(entries(), QStringList{"target.grf"});
    }

    void hardLinksSeeTheSave_data() {
        QTest::addColumn<bool>("failsPartWay");
        QTest::newRow("written") << false;
        QTest::newRow("write fails part-way") << true;
    }
    void hardLinksSeeTheSave() {
        QFETCH(bool, failsPartWay);
        const QString target = fixture(QStringLiteral("target.grf"), kOld);
        const QString other = path(QStringLiteral("other.grf"));
        QVERIFY(::link(QFile::encodeName(target).constData(), QFile::encodeName(other).constData()) == 0);
        const ino_t inode = statOf(target).st_ino;
        // 4000 bytes exceed the limit of 1000 used by the failing row, while the 25 old bytes fit
        // under it, so the old content can still be backed up and put back.
        const QByteArray large(4000, 'F');
        bool written = false;
        {
            // The block ends the limit object's life before the checks below run.
            std::optional<FileSizeLimit> limit;
            if (failsPartWay) limit.emplace(1000);
            written = WriteFileReplacing(target, large).has_value();
        }
        QCOMPARE(written, !failsPartWay);
        QCOMPARE(FileContents(target), failsPartWay ? kOld : large);
        QCOMPARE(FileContents(other), FileContents(target));
        // A rename would give target.grf a new inode and leave other.grf with the old content, so
        // the inode must stay even when the write fails and is undone.
        QCOMPARE(statOf(target).st_ino, inode);
        QCOMPARE(entries(), (QStringList{"other.grf", "target.grf"}));
    }

    // What each sync made durable, what the target then held and whether a backup stood beside it:
    // a save reports success only after the new content and, once it is in place, the folder's
    // names are on the disk, and a save in place keeps its backup until the new content is.
    void syncsBeforeSuccess_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("failing");  // the sync that fails, if any
        QTest::addColumn<QStringList>("syncs");
        QTest::newRow("new file") << "none" << "" << QStringList{"content new, target missing, no backup", "folder, target new, no backup"};
        QTest::newRow("replaced") << "file" << "" << QStringList{"content new, target old, no backup", "folder, target new, no backup"};
        // The first sync is of a copy holding the old bytes, before it bears a backup name. The
        // folder sync then makes that name durable, and only afterwards is the target's new
        // content synced.
        QTest::newRow("written in place") << "hard-linked file" << ""
                                          << QStringList{"content old, target old, no backup", "folder, target old, backup",
                                                         "content new, target new, backup"};
        // Here the target already holds the new content when the sync fails, yet the save must
        // report failure. In the next row the failure comes earlier, so no folder sync follows and
        // the target never appears.
        QTest::newRow("folder sync fails") << "file" << "folder" << QStringList{"content new, target old, no backup", "folder, target new, no backup"};
        QTest::newRow("content sync fails") << "none" << "content" << QStringList{"content new, target missing, no backup"};
    }
    void syncsBeforeSuccess() {
        QFETCH(QString, before);
        QFETCH(QString, failing);
        QFETCH(QStringList, syncs);
        const QString target = path(QStringLiteral("target.grf"));
        if (before != QStringLiteral("none")) fixture(QStringLiteral("target.grf"), kOld);
        if (before.startsWith(QStringLiteral("hard-linked")))
            QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(path(QStringLiteral("o.grf"))).constData()), 0);
        QStringList seen;
        SaveSeams::SetSyncObserver([&](SaveSeams::Synced what, int fd) {
            const bool folder = what == SaveSeams::Synced::Folder;
            // The backup is looked up by name at the moment of the sync, so a copy that has not
            // received its .bak name counts as no backup.
            const bool backup = !QDir(m_folder).entryList({QStringLiteral(".dotwright-*.bak")}, QDir::Files | QDir::Hidden).isEmpty();
            seen << (folder ? QStringLiteral("folder") : QStringLiteral("content ") + versionOf(contentOf(fd))) +
                        QStringLiteral(", target ") + versionOf(FileContents(target)) +
                        (backup ? QStringLiteral(", backup") : QStringLiteral(", no backup"));
            // Returning false makes this sync fail. With an empty failing neither name matches, so
            // all syncs succeed.
            return failing != (folder ? QStringLiteral("folder") : QStringLiteral("content"));
        });
        const bool written = WriteFileReplacing(target, kNew).has_value();
        // The observer refers to local variables, so it is removed before the comparisons: a
        // failed QCOMPARE returns at once and would leave it installed with dangling references.
        SaveSeams::SetSyncObserver({});
        QCOMPARE(seen, syncs);
        QCOMPARE(written, failing.isEmpty());
    }

    void linksStay_data() {
        QTest::addColumn<QString>("pointsTo");
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("to a file") << "real.grf" << true;
        QTest::newRow("to nowhere") << "real.grf" << false;
        QTest::newRow("to a link, then by full path to nowhere") << "mid.grf" << false;
    }
    void linksStay() {
        QFETCH(QString, pointsTo);
        QFETCH(bool, targetExists);
        const QString real = path(QStringLiteral("real.grf"));
        if (targetExists) fixture(QStringLiteral("real.grf"), kOld);
        // QFile::link makes a symbolic link, here with the full path of real.grf. It exists in all
        // rows, though only the last one goes through it.
        QVERIFY(QFile::link(real, path(QStringLiteral("mid.grf"))));
        // symlink stores the text as given, so this link is relative and must be resolved against
        // its own folder. In the last row the chain is link.grf, mid.grf, then real.grf, which the
        // save has to create.
        QCOMPARE(::symlink(QFile::encodeName(pointsTo).constData(), QFile::encodeName(path(QStringLiteral("link.grf"))).constData()), 0);
        QVERIFY(WriteFileReplacing(path(QStringLiteral("link.grf")), kNew));
        QCOMPARE(FileContents(real), kNew);
        QCOMPARE(QFile::symLinkTarget(path(QStringLiteral("link.grf"))), path(pointsTo));
        QCOMPARE(entries(), (QStringList{"link.grf", "mid.grf", "real.grf"}));
    }

    void longNamesAndPaths_data() {
        QTest::addColumn<int>("nameBytes");
        QTest::addColumn<int>("pathBytes");
        // Linux file systems commonly allow 255 bytes in a name, and a path may have 4095 bytes
        // before its closing zero. A temporary named by lengthening such a target's name would not
        // fit.
        QTest::newRow("name of 248 bytes") << 248 << 0;
        QTest::newRow("name of 255 bytes") << 255 << 0;
        QTest::newRow("path of 4095 bytes") << 0 << 4095;
    }
    void longNamesAndPaths() {
        QFETCH(int, nameBytes);
        QFETCH(int, pathBytes);
        QString folder = m_folder;
        if (pathBytes > 0) {
            // Adds folders until the rest fits in one name. Keeping 100 bytes back avoids a last
            // name too short for its extension: with 280 bytes left, a folder of 180 and its slash
            // leave 99. The name ends up with 99 to 255 bytes. Sizes count characters, so the base
            // path must be ASCII to match bytes.
            while (pathBytes - folder.size() - 1 > 255)
                folder += u'/' + QString(qMin<qsizetype>(200, pathBytes - folder.size() - 1 - 100), u'd');
            nameBytes = pathBytes - int(folder.size()) - 1;
            QVERIFY(QDir().mkpath(folder));
        }
        const QString target = folder + u'/' + QString(nameBytes - 4, u'n') + QStringLiteral(".grf");
        // The first save creates the file and the second replaces it, so both ways meet the long
        // name.
        QVERIFY(WriteFileReplacing(target, kOld));
        QVERIFY(WriteFileReplacing(target, kNew));
        QCOMPARE(FileContents(target), kNew);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{target.section(u'/', -1)});
    }

    // A backup that holds what the file holds now may go; one of a file that changed after it
    // was made stays until the user was asked about it.
    void leftoversOfOurs_data() {
        QTest::addColumn<bool>("fileChanged");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("backupGoes");
        QTest::newRow("backup of the file as it is") << false << false << true;
        QTest::newRow("file changed, not asked") << true << false << false;
        QTest::newRow("file changed, asked") << true << true << true;
    }
    void leftoversOfOurs() {
        QFETCH(bool, fileChanged);
        QFETCH(bool, asked);
        QFETCH(bool, backupGoes);
        const QString target = fixture(QStringLiteral("target.grf"), kOld);
        const struct stat file = statOf(target);
        // The name ties the backup to the target by device and inode number, both in hexadecimal,
        // so it has to be built after the target exists.
        const QString backup = QStringLiteral(".dotwright-%1-%2.bak")
                                   .arg(quint64(file.st_dev), 0, 16)
                                   .arg(quint64(file.st_ino), 0, 16);
        fixture(backup, kOld);
        // Gives the backup the target's own times, as a copy of the file in its present state.
        const timespec times[2] = {file.st_atim, file.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path(backup)).constData(), times, 0), 0);
        // The inode stays, so the backup still belongs to this file. Doubling the content to 54
        // bytes changes the size as well, which shows even if the clock has not visibly moved on.
        if (fileChanged) fixture(QStringLiteral("target.grf"), kNew + kNew);
        if (asked) {
            const std::optional<KeptCopy> kept = UnfinishedSaveOf(target);
            QVERIFY(kept);
            ReleaseKeptCopy(*kept);
        }
        // Releasing the copy does not hide it: the asked row still expects it to be reported here
        // and to disappear with the next save.
        QCOMPARE(UnfinishedSaveOf(target).has_value(), fileChanged);
        // Has the form of a save's temporary, 16 lower-case hex digits and .tmp, and nobody holds
        // it, so the save below must clear it away. The user's names miss that form narrowly, for
        // instance with 15 or 17 digits or an upper-case extension.
        fixture(QStringLiteral(".dotwright-00000000f1a2b3c4.tmp"), "stale");
        // Only names of the very form a save gives its temporaries are ours.
        const QStringList usersOwn{".dotwright-0000000000001a2b.TMP", ".dotwright-000000000001a2b.tmp",
                                   ".dotwright-0000000000001a2bc.tmp", ".dotwright-000000000000NOTE.tmp",
                                   ".dotwright-notes", ".dotwright-notes.tmp"};
        for (const QString& name : usersOwn) fixture(name, "the user's own");
        // This name has the right form too, but must survive because the child is still holding
        // the file. The object is named so that it lives until the listing has been checked.
        const LockingChild saving(fixture(QStringLiteral(".dotwright-0123456789abcdef.tmp"), "being saved"));
        QVERIFY(WriteFileReplacing(target, kNew));
        QStringList left = usersOwn + QStringList{".dotwright-0123456789abcdef.tmp", "target.grf"};
        if (!backupGoes) left << backup;
        // entries() is sorted by name, while the backup was appended at the end.
        left.sort();
        QCOMPARE(entries(), left);
        if (!backupGoes) QCOMPARE(FileContents(path(backup)), kOld);
    }
};

QTEST_MAIN(TestSafeWrite)
#include "tst_safewrite.moc"
