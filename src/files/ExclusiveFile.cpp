#include "files/ExclusiveFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

ExclusiveFile::ExclusiveFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    m_fd = name.isEmpty() ? -1
                          : ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (m_fd < 0) {
        fail(name.isEmpty() ? ENOENT : errno);
        return;
    }
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) fail(errno);
    else if (!S_ISREG(info.st_mode)) fail(EISDIR);
    // Root may open a read-only file for writing; the read-only mark still protects it.
    else if ((info.st_mode & S_IWUSR) == 0) fail(EACCES);
    else if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) fail(errno);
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
