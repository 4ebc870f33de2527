/*
 * Keeps one small file per unfinished save, named by the saved file's device and inode and holding
 * the path of its backup. Write, BackupPathOf and Remove each work that name out again from the
 * stat they are given, so they meet only while the file keeps its inode. Trouble is not reported:
 * Write and Remove return nothing, and a lookup that fails gives none.
 */
#include "files/SaveRecords.h"

#include <QFile>

#include <sys/stat.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Where the user's records live; empty where the user has no home.
QByteArray recordFolder() {
    // Only an absolute value counts; an unset or relative one falls back to HOME, held to the same
    // rule.
    QByteArray state = qgetenv("XDG_STATE_HOME");
    if (!state.startsWith('/')) {
        const QByteArray home = qgetenv("HOME");
        if (!home.startsWith('/')) return {};
        state = home + "/.local/state";
    }
    return state + "/dotwright/unfinished-saves";
}

// Device 2049 and inode 255 give the name "801-ff". An empty result means there is no folder for
// records.
QByteArray recordPath(const struct stat& file) {
    const QByteArray folder = recordFolder();
    if (folder.isEmpty()) return {};
    return folder + '/' + QByteArray::number(quint64(file.st_dev), 16) + '-' +
           QByteArray::number(quint64(file.st_ino), 16);
}

// Syncing a file covers its content; its name in the folder lasts through a crash only once the
// folder is synced too.
void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Makes the folder and those above it, only the user's own where it makes them.
bool madeFolder(const QByteArray& folder) {
    // Starts after the root slash: "/a/b/c" makes "/a" and "/a/b" here, and the return makes
    // "/a/b/c". A folder that exists already counts as made.
    for (qsizetype slash = folder.indexOf('/', 1); slash != -1;
         slash = folder.indexOf('/', slash + 1))
        if (::mkdir(folder.left(slash).constData(), 0700) != 0 && errno != EEXIST) return false;
    return ::mkdir(folder.constData(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

namespace SaveRecords {

void Write(const struct stat& file, const QByteArray& backupPath) {
    const QByteArray path = recordPath(file);
    if (path.isEmpty() || !madeFolder(recordFolder())) return;
    QFile record;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    // Once this open succeeds, record owns fd and closes it; until then it must be closed by hand.
    if (fd < 0 || !record.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0) ::close(fd);
        return;
    }
    // QFile buffers, so the flush has to come before fsync, which sees only what has reached the
    // system.
    if (record.write(backupPath) == backupPath.size() && record.flush() && ::fsync(fd) == 0)
        syncFolder(recordFolder());
}

std::optional<QByteArray> BackupPathOf(const struct stat& file) {
    const QByteArray path = recordPath(file);
    const int fd =
        path.isEmpty() ? -1 : ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    QByteArray backup(4096, Qt::Uninitialized);
    const ssize_t got = ::read(fd, backup.data(), size_t(backup.size()));
    ::close(fd);
    // An empty record, as a write stopped just after O_TRUNC leaves, counts as none.
    if (got <= 0) return std::nullopt;
    backup.truncate(got);
    return backup;
}

void Remove(const struct stat& file) {
    const QByteArray path = recordPath(file);
    if (!path.isEmpty()) ::unlink(path.constData());
}

}  // namespace SaveRecords
