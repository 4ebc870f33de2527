#include "files/SafeWrite.h"

#include "files/ExclusiveFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t defaultMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += wrote;
    }
    return true;
}

// Writes the bytes into a new file beside the target and makes it complete on disk; returns its
// name, or empty when any step failed (nothing is left behind then).
QByteArray writeTemporaryCopy(const QByteArray& target, const QByteArray& bytes, const struct stat* old) {
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray name = target.left(slash + 1) + '.' + target.mid(slash + 1) + ".XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return {};
    bool written = writeAll(fd, bytes);
    if (old && ::geteuid() == 0) (void)!::fchown(fd, old->st_uid, old->st_gid);
    written = written && ::fchmod(fd, old ? old->st_mode & 07777 : defaultMode()) == 0;
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written) return name;
    ::unlink(name.constData());
    return {};
}

}  // namespace

bool WriteFileReplacing(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    // A link is followed: its target is the file replaced.
    const QString targetPath = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QByteArray target = QFile::encodeName(targetPath);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    // Holding the lock on an existing target keeps other writers out until the rename.
    std::optional<ExclusiveFile> lock;
    if (exists) {
        lock.emplace(targetPath);
        if (!lock->isOpen()) return false;
    }
    const QByteArray temporary = writeTemporaryCopy(target, bytes, exists ? &old : nullptr);
    if (temporary.isEmpty()) return false;
    if (::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}
