#include "files/ExclusiveFile.h"

#include "files/NativePath.h"

#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Check {
    QByteArray resolvedPath;
    FileStamp checked;
};
std::optional<Check> currentCheck;

FileStamp stampOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size,
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// Another file than the one checked at this path, or not an ordinary file at all.
int refusal(const QByteArray& resolvedPath, const struct stat& info) {
    if (!S_ISREG(info.st_mode)) return EISDIR;
    if (!currentCheck || currentCheck->resolvedPath != resolvedPath) return 0;
    const FileStamp seen = stampOf(info);
    const bool same =
        seen.device == currentCheck->checked.device && seen.inode == currentCheck->checked.inode;
    return same ? 0 : ESTALE;
}

// Without O_CREAT first: where other users' files are guarded, creating may be refused even
// for a file that exists.
int openForWriting(const QByteArray& name) {
    const int flags = O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    const int fd = ::open(name.constData(), flags);
    if (fd >= 0 || errno != ENOENT) return fd;
    return ::open(name.constData(), flags | O_CREAT, 0666);
}

bool folderIsWritable(const QByteArray& resolvedPath) {
    const QByteArray folder = resolvedPath.left(resolvedPath.lastIndexOf('/') + 1);
    return !folder.isEmpty() &&
           ::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

// A write lock on the whole file that programs locking ranges see too.
bool lockRanges(int fd) {
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &range) == 0;
}

// The rule by which the kernel guards links that others left in a shared folder such as the
// temporary one, kept whatever the system's setting: in a sticky folder that everyone may write,
// only a link of the user's own or of the folder's owner is followed.
bool mayFollowLink(const QByteArray& link) {
    const qsizetype slash = link.lastIndexOf('/');
    const QByteArray folder = slash <= 0 ? QByteArray("/") : link.left(slash);
    struct stat linkInfo {};
    struct stat folderInfo {};
    if (::lstat(link.constData(), &linkInfo) != 0 || ::stat(folder.constData(), &folderInfo) != 0)
        return false;
    const bool shared = (folderInfo.st_mode & S_ISVTX) && (folderInfo.st_mode & S_IWOTH);
    return !shared || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folderInfo.st_uid;
}

}  // namespace

ExclusiveFile::ExclusiveFile(const QString& path) : ExclusiveFile(ResolvedPath(path)) {}

ExclusiveFile::ExclusiveFile(const QByteArray& resolvedPath) {
    m_fd = resolvedPath.isEmpty() ? -1 : openForWriting(resolvedPath);
    if (m_fd < 0) {
        fail(resolvedPath.isEmpty() ? ENOENT : errno);
        return;
    }
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) fail(errno);
    else if (const int refused = refusal(resolvedPath, info)) fail(refused);
    // Root may open a read-only file for writing; the read-only mark still protects it.
    else if ((info.st_mode & S_IWUSR) == 0) fail(EACCES);
    else if (!folderIsWritable(resolvedPath)) fail(EACCES);
    else if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) fail(errno);
    else if (!lockRanges(m_fd)) fail(errno);
}

ExclusiveFile::~ExclusiveFile() {
    if (m_fd >= 0) ::close(m_fd);
}

void ExclusiveFile::fail(int error) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_error = error > 0 ? error : EIO;
}

qint64 ExclusiveFile::size() const {
    struct stat info {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0) return -1;
    return info.st_size;
}

FileStamp ExclusiveFile::stamp() const { return StampOf(m_fd); }

qint64 ExclusiveFile::readAt(qint64 offset, char* buffer, qint64 count) const {
    qint64 done = 0;
    while (done < count) {
        const ssize_t got = ::pread(m_fd, buffer + done, size_t(count - done), offset + done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += got;
    }
    return done;
}

OnlyCheckedFileOpens::OnlyCheckedFileOpens(const QString& path, const FileStamp& checked) {
    currentCheck = Check{ResolvedPath(path), checked};
}

OnlyCheckedFileOpens::~OnlyCheckedFileOpens() { currentCheck.reset(); }

bool OpenForReading(const QString& path, QFile& file) {
    const int fd =
        ::open(NativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || refusal(ResolvedPath(path), info) != 0 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

FileStamp StampOf(int fd) {
    struct stat info {};
    return fd >= 0 && ::fstat(fd, &info) == 0 ? stampOf(info) : FileStamp{};
}

std::optional<FileStamp> StampOfPath(const QString& path) {
    struct stat info {};
    if (::stat(NativePath(path).constData(), &info) != 0) return {};
    return stampOf(info);
}

QByteArray ResolvedPath(const QString& path) {
    if (path.isEmpty()) return {};
    QByteArray resolved = NativePath(QFileInfo(path).absoluteFilePath());
    if (resolved.isEmpty()) return {};
    for (int hops = 0; hops < 40; ++hops) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(resolved.constData(), target, sizeof target);
        if (length < 0) return errno == EINVAL || errno == ENOENT ? resolved : QByteArray();
        if (!mayFollowLink(resolved)) return {};
        const QByteArray link(target, length);
        resolved =
            link.startsWith('/') ? link : resolved.left(resolved.lastIndexOf('/') + 1) + link;
    }
    return {};
}
