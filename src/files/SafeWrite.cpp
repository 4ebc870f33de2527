#include "files/SafeWrite.h"

#include "files/SaveRecords.h"
#include "files/SaveSeams.h"

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Names of our own, short enough beside any file name, so that a later save knows them. A
// temporary one holds 16 hex digits, which no user would choose.
const QByteArray kOurPrefix = ".dotwright-";
const QByteArray kTemporarySuffix = ".tmp";
constexpr qsizetype kTemporaryDigits = 16;

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }
    void reset(int fd) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// The backup of the file's old content names the file it belongs to; its own size and
// modification time are those of the content it keeps.
QByteArray backupName(const struct stat& file) {
    return kOurPrefix + QByteArray::number(quint64(file.st_dev), 16) + '-' +
           QByteArray::number(quint64(file.st_ino), 16) + ".bak";
}

bool sameContentStamp(const struct stat& one, const struct stat& other) {
    return one.st_size == other.st_size && one.st_mtim.tv_sec == other.st_mtim.tv_sec &&
           one.st_mtim.tv_nsec == other.st_mtim.tv_nsec;
}

// Which backup file this is: its device and inode, and the time of its last change, which tells
// it from a later file that is given the same inode.
QByteArray backupIdentity(const struct stat& backup) {
    return QByteArray::number(quint64(backup.st_dev)) + ':' +
           QByteArray::number(quint64(backup.st_ino)) + ':' +
           QByteArray::number(qint64(backup.st_ctim.tv_sec)) + '.' +
           QByteArray::number(qint64(backup.st_ctim.tv_nsec));
}

// Backups the user was asked about when their file was opened: its next save may remove them.
QSet<QByteArray>& releasedBackups() {
    static QSet<QByteArray> released;
    return released;
}

QByteArray temporaryName() {
    return kOurPrefix +
           QByteArray::number(QRandomGenerator::global()->generate64(), 16)
               .rightJustified(kTemporaryDigits, '0') +
           kTemporarySuffix;
}

bool isTemporaryName(const QByteArray& name) {
    if (name.size() != kOurPrefix.size() + kTemporaryDigits + kTemporarySuffix.size() ||
        !name.startsWith(kOurPrefix) || !name.endsWith(kTemporarySuffix))
        return false;
    const QByteArray digits = name.mid(kOurPrefix.size(), kTemporaryDigits);
    return std::all_of(digits.cbegin(), digits.cend(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool writeAll(int fd, const char* bytes, qint64 count, qint64 offset) {
    for (qint64 done = 0; done < count;) {
        const ssize_t wrote = ::pwrite(fd, bytes + done, size_t(count - done), offset + done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += wrote;
    }
    return true;
}

// Makes the first length bytes of to those of from, and to that long; not yet synced.
bool copyContent(int from, int to, qint64 length) {
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (qint64 offset = 0; offset < length;) {
        const ssize_t got = ::pread(from, piece.data(),
                                    size_t(qMin<qint64>(piece.size(), length - offset)), offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || !writeAll(to, piece.constData(), got, offset)) return false;
        offset += got;
    }
    return ::ftruncate(to, length) == 0;
}

// An unnamed file can be given a name only through /proc; without it, files start named.
bool canNameUnnamedFiles() { return ::access("/proc/self/fd", X_OK) == 0; }

// What a new file may replace when it is placed.
enum class Placing { Replacing, OnlyWhereNothingIs };

// A new file in the folder, locked so that no other save takes it for a stale one. It has no
// name until it is placed where the file system allows that; elsewhere it has a temporary one,
// which goes again unless the file is placed. It is made with the given mode, less the umask.
class NewFile {
public:
    NewFile(int folder, mode_t mode)
        : m_folder(folder),
          m_fd(canNameUnnamedFiles() ? ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode)
                                     : -1) {
        for (int tries = 0; m_fd.fd() < 0 && tries < 100; ++tries) {
            const QByteArray name = temporaryName();
            m_fd.reset(
                ::openat(folder, name.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, mode));
            if (m_fd.fd() >= 0) m_name = name;
            else if (errno != EEXIST) break;
        }
        if (m_fd.fd() >= 0) ::flock(m_fd.fd(), LOCK_EX);
    }
    ~NewFile() {
        if (!m_name.isEmpty()) ::unlinkat(m_folder, m_name.constData(), 0);
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    int fd() const { return m_fd.fd(); }

    // Gives the complete file its name in one step.
    bool placeAs(const QByteArray& name, Placing placing) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd());
        while (m_name.isEmpty()) {
            const QByteArray temporary = temporaryName();
            if (::linkat(AT_FDCWD, self.constData(), m_folder, temporary.constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                m_name = temporary;
            else if (errno != EEXIST) return false;
        }
        if (!renamed(name, placing)) return false;
        m_name.clear();
        // The save is durable only once the folder holds the new name.
        return SaveSeams::Sync(SaveSeams::Synced::Folder, m_folder);
    }

private:
    bool renamed(const QByteArray& name, Placing placing) {
        const char* from = m_name.constData();
        if (placing == Placing::Replacing)
            return ::renameat(m_folder, from, m_folder, name.constData()) == 0;
        if (::renameat2(m_folder, from, m_folder, name.constData(), RENAME_NOREPLACE) == 0)
            return true;
        // A file system that cannot rename without replacing can still link without it.
        if (errno != EINVAL || ::linkat(m_folder, from, m_folder, name.constData(), 0) != 0)
            return false;
        ::unlinkat(m_folder, from, 0);
        return true;
    }

    int m_folder;
    Descriptor m_fd;
    QByteArray m_name;
};

// A file of ours that no live process holds goes.
void removeIfUnheld(int folder, const QByteArray& name) {
    const Descriptor file(
        ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat held {};
    struct stat named {};
    if (file.fd() < 0 || ::fstat(file.fd(), &held) != 0 || !S_ISREG(held.st_mode)) return;
    if (::flock(file.fd(), LOCK_EX | LOCK_NB) != 0) return;
    if (::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_ino == held.st_ino)
        ::unlinkat(folder, name.constData(), 0);
}

// A save may replace or remove the backup beside its file only when the user was asked about it,
// or when it holds the very content the file has now; never one that a live save holds.
bool backupMayGo(int folder, const QByteArray& name, const struct stat& file) {
    const Descriptor backup(
        ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (backup.fd() < 0) return errno == ENOENT;
    struct stat kept {};
    if (::fstat(backup.fd(), &kept) != 0 || !S_ISREG(kept.st_mode)) return false;
    if (::flock(backup.fd(), LOCK_EX | LOCK_NB) != 0) return false;
    return releasedBackups().contains(backupIdentity(kept)) || sameContentStamp(kept, file);
}

// Temporaries that a save killed on its way left behind.
void removeStaleTemporaries(int folder) {
    DIR* listing = ::fdopendir(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (isTemporaryName(name)) removeIfUnheld(folder, name);
    }
    ::closedir(listing);
}

QList<QByteArray> attributeNames(int fd) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size <= 0) return {};
    QByteArray names(size, Qt::Uninitialized);
    const ssize_t got = ::flistxattr(fd, names.data(), size_t(names.size()));
    if (got < 0) return {};
    names.truncate(got);
    QList<QByteArray> list = names.split('\0');
    list.removeAll(QByteArray());
    return list;
}

QByteArray attribute(int fd, const QByteArray& name) {
    const ssize_t size = ::fgetxattr(fd, name.constData(), nullptr, 0);
    QByteArray value(qMax<ssize_t>(size, 0), Qt::Uninitialized);
    if (size > 0 && ::fgetxattr(fd, name.constData(), value.data(), size_t(size)) != size)
        return {};
    return value;
}

// Gives the copy exactly the attributes of the file, ACL entries among them. File capabilities
// are not carried over: new content drops them, as a write in place does.
bool copyAttributes(int from, int to) {
    const QList<QByteArray> wanted = attributeNames(from);
    for (const QByteArray& name : attributeNames(to))
        if (!wanted.contains(name) && ::fremovexattr(to, name.constData()) != 0) return false;
    for (const QByteArray& name : wanted) {
        if (name == "security.capability") continue;
        const QByteArray value = attribute(from, name);
        if (attribute(to, name) == value) continue;
        if (::fsetxattr(to, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return false;
    }
    return true;
}

// Makes the copy what the file is; false when the user may not.
bool matchFile(int copy, int file, const struct stat& old) {
    struct stat made {};
    if (::fstat(copy, &made) != 0) return false;
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(copy, old.st_uid, old.st_gid) != 0)
        return false;
    // The mode goes first: setting it rewrites the ACL mask, which the copied ACL then sets right.
    if (::fchmod(copy, old.st_mode & 07777) != 0 || !copyAttributes(file, copy)) return false;
    return ::fstat(copy, &made) == 0 && made.st_uid == old.st_uid && made.st_gid == old.st_gid &&
           (made.st_mode & 07777) == (old.st_mode & 07777);
}

enum class Outcome { Written, CannotKeepTheFile, Failed };

Outcome writeByRename(int folder, const QByteArray& name, const QByteArray& bytes,
                      const ExclusiveFile* old, const struct stat& oldInfo, FileStamp& written) {
    // A copy that is to be what the old file is stays the user's own until it matches it.
    NewFile copy(folder, old ? 0600 : 0666);
    if (copy.fd() < 0) return Outcome::Failed;
    if (!writeAll(copy.fd(), bytes.constData(), bytes.size(), 0)) return Outcome::Failed;
    if (old && !matchFile(copy.fd(), old->descriptor(), oldInfo)) return Outcome::CannotKeepTheFile;
    // Where there was no file, one that another program made meanwhile is not replaced.
    const Placing placing = old ? Placing::Replacing : Placing::OnlyWhereNothingIs;
    if (!SaveSeams::Sync(SaveSeams::Synced::Content, copy.fd()) || !copy.placeAs(name, placing))
        return Outcome::Failed;
    written = StampOf(copy.fd());
    return Outcome::Written;
}

// The backup that a save through another of the file's links left, as the user's record names
// it; only a path whose name our saves give a backup of this very file counts.
std::optional<QByteArray> recordedBackup(const struct stat& file) {
    const std::optional<QByteArray> path = SaveRecords::BackupPathOf(file);
    if (!path || !path->startsWith('/') || !path->endsWith('/' + backupName(file))) return {};
    return path;
}

// Where a backup of the file's old content may stand: beside it, at besidePath, and where the
// record says, when that is elsewhere.
QList<QByteArray> backupPlaces(const QByteArray& besidePath, const struct stat& file) {
    QList<QByteArray> places{besidePath};
    const std::optional<QByteArray> recorded = recordedBackup(file);
    if (recorded && *recorded != besidePath) places << *recorded;
    return places;
}

bool allMayGo(const QList<QByteArray>& backups, const struct stat& file) {
    return std::all_of(backups.cbegin(), backups.cend(), [&file](const QByteArray& backup) {
        return backupMayGo(AT_FDCWD, backup, file);
    });
}

// Once the file's content is whole, the backups of it that may go go, and with the last of them
// the record.
void dropBackups(const QList<QByteArray>& backups, const struct stat& file) {
    bool anyLeft = false;
    for (const QByteArray& backup : backups) {
        if (backupMayGo(AT_FDCWD, backup, file)) removeIfUnheld(AT_FDCWD, backup);
        struct stat left {};
        anyLeft = anyLeft || ::lstat(backup.constData(), &left) == 0;
    }
    if (!anyLeft) SaveRecords::Remove(file);
}

bool writeInPlace(int folder, const QByteArray& besidePath, const ExclusiveFile& file,
                  const QByteArray& bytes, const struct stat& oldInfo) {
    const QByteArray backup = backupName(oldInfo);
    const QList<QByteArray> backups = backupPlaces(besidePath, oldInfo);
    if (!allMayGo(backups, oldInfo)) return false;
    dropBackups(backups.mid(1), oldInfo);
    // The old content may be private: only the user who saves reads the backup.
    NewFile copy(folder, 0600);
    const timespec times[2] = {oldInfo.st_atim, oldInfo.st_mtim};
    if (copy.fd() < 0 || !copyContent(file.descriptor(), copy.fd(), oldInfo.st_size) ||
        ::futimens(copy.fd(), times) != 0 ||
        !SaveSeams::Sync(SaveSeams::Synced::Content, copy.fd()) ||
        !copy.placeAs(backup, Placing::Replacing))
        return false;
    SaveRecords::Write(oldInfo, besidePath);
    const int fd = file.descriptor();
    const qint64 half = bytes.size() / 2;
    const bool firstHalf = writeAll(fd, bytes.constData(), half, 0);
    if (firstHalf) SaveSeams::PartWritten();
    if (firstHalf && writeAll(fd, bytes.constData() + half, bytes.size() - half, half) &&
        ::ftruncate(fd, bytes.size()) == 0 && SaveSeams::Sync(SaveSeams::Synced::Content, fd)) {
        ::unlinkat(folder, backup.constData(), 0);
        SaveRecords::Remove(oldInfo);
        return true;
    }
    // A backup that cannot be put back stays beside the file: it is the old content.
    if (copyContent(copy.fd(), fd, oldInfo.st_size) &&
        SaveSeams::Sync(SaveSeams::Synced::Content, fd)) {
        ::unlinkat(folder, backup.constData(), 0);
        SaveRecords::Remove(oldInfo);
    }
    return false;
}

}  // namespace

std::optional<FileStamp> WriteFileReplacing(const QString& path, const QByteArray& bytes) {
    const QByteArray target = ResolvedPath(path);
    const qsizetype slash = target.lastIndexOf('/');
    if (slash < 0) return {};
    const Descriptor folder(::open(slash == 0 ? "/" : target.left(slash).constData(),
                                   O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd() < 0) return {};
    const QByteArray name = target.mid(slash + 1);
    removeStaleTemporaries(folder.fd());
    struct stat oldInfo {};
    const bool exists = ::fstatat(folder.fd(), name.constData(), &oldInfo, 0) == 0;
    if (!exists && errno != ENOENT) return {};
    // Holding the lock on an existing target keeps other writers out until the new content is in.
    std::optional<ExclusiveFile> old;
    if (exists) {
        old.emplace(target);
        if (!old->isOpen() || ::fstat(old->descriptor(), &oldInfo) != 0) return {};
    }
    FileStamp written;
    const bool linked = exists && oldInfo.st_nlink > 1;
    const Outcome outcome =
        linked ? Outcome::CannotKeepTheFile
               : writeByRename(folder.fd(), name, bytes, old ? &*old : nullptr, oldInfo, written);
    const QByteArray besideBackup = target.left(slash + 1) + backupName(oldInfo);
    if (outcome == Outcome::CannotKeepTheFile) {
        if (!writeInPlace(folder.fd(), besideBackup, *old, bytes, oldInfo)) return {};
        return old->stamp();
    }
    if (outcome == Outcome::Failed) return {};
    // The save is complete: a backup that a save killed in place left goes, once the user was
    // asked about it.
    if (exists) dropBackups(backupPlaces(besideBackup, oldInfo), oldInfo);
    return written;
}

void RemoveEmptyFile(const QString& path) {
    const QByteArray target = ResolvedPath(path);
    struct stat info {};
    if (::lstat(target.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0)
        ::unlink(target.constData());
}

std::optional<KeptCopy> UnfinishedSaveOf(const QString& path) {
    const QByteArray target = ResolvedPath(path);
    struct stat file {};
    if (target.isEmpty() || ::stat(target.constData(), &file) != 0 || !S_ISREG(file.st_mode))
        return {};
    const QList<QByteArray> backups =
        backupPlaces(target.left(target.lastIndexOf('/') + 1) + backupName(file), file);
    bool anyThere = false;
    for (const QByteArray& backup : backups) {
        const Descriptor kept(
            ::open(backup.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        anyThere = anyThere || kept.fd() >= 0 || errno != ENOENT;
        struct stat keptInfo {};
        if (kept.fd() < 0 || ::fstat(kept.fd(), &keptInfo) != 0 || !S_ISREG(keptInfo.st_mode) ||
            ::flock(kept.fd(), LOCK_EX | LOCK_NB) != 0 || sameContentStamp(keptInfo, file))
            continue;
        return KeptCopy{backup, backupIdentity(keptInfo)};
    }
    // A record whose backup went with its save's end is of no more use.
    if (!anyThere) SaveRecords::Remove(file);
    return {};
}

bool PutBackKeptCopy(const QString& path, const KeptCopy& copy) {
    const ExclusiveFile file(path);
    const Descriptor kept(
        ::open(copy.path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat keptInfo {};
    if (!file.isOpen() || kept.fd() < 0 || ::fstat(kept.fd(), &keptInfo) != 0 ||
        backupIdentity(keptInfo) != copy.identity)
        return false;
    return copyContent(kept.fd(), file.descriptor(), keptInfo.st_size) &&
           SaveSeams::Sync(SaveSeams::Synced::Content, file.descriptor());
}

void ReleaseKeptCopy(const KeptCopy& copy) { releasedBackups().insert(copy.identity); }
