// The open and read calls of the whole process pass through here first: this program defines
// them, so the dynamic linker binds every library's calls to these, which hand each call on to
// the C library's own and count those on the watched file.
#undef _FORTIFY_SOURCE
#include "FileAccessWatch.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <stdexcept>

namespace {

// One set of counters for the whole process, so only one watch can be in use at a time. The device
// and inode are plain variables, which is why they are set before the flag that lets other threads
// read them.
std::atomic<bool> watching{false};
dev_t watchedDevice = 0;
ino_t watchedInode = 0;
std::atomic<int> opens{0};
std::atomic<long long> bytesRead{0};

// Compares device and inode, not the path, so the file is recognised under a relative name or a
// second link too. A failed open gives a negative descriptor and is not looked up.
bool isWatched(int fd) {
    struct stat status;
    return fd >= 0 && fstat(fd, &status) == 0 && status.st_dev == watchedDevice &&
           status.st_ino == watchedInode;
}

// The flag is tested first, which spares every other open an fstat.
int countedOpen(int fd) {
    if (watching && isWatched(fd)) ++opens;
    return fd;
}

// Adds what arrived, not what was asked for; the end of the file (0) and an error (-1) add
// nothing.
ssize_t countedRead(int fd, ssize_t got) {
    if (got > 0 && watching && isWatched(fd)) bytesRead += got;
    return got;
}

template <typename Function>
Function next(const char* name) {
    // RTLD_NEXT skips the definitions here. An ordinary lookup could find the wrapper itself,
    // which would then call itself without end.
    void* found = dlsym(RTLD_NEXT, name);
    if (!found) throw std::runtime_error(name);
    return reinterpret_cast<Function>(found);
}

// The mode is there only for the flags that create a file.
mode_t modeOf(int flags, va_list arguments) {
    // O_TMPFILE shares a bit with O_DIRECTORY, so all its bits must match; otherwise opening a
    // folder would read an argument that was not passed.
    return (flags & O_CREAT) || (flags & __O_TMPFILE) == __O_TMPFILE ? va_arg(arguments, mode_t)
                                                                      : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    // Looked up once, at the first call.
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    // The mode is handed on even when it is 0, as the real call ignores it unless a file is
    // created.
    return countedOpen(real(path, flags, mode));
}

int open64(const char* path, int flags, ...) {
    static const auto real = next<int (*)(const char*, int, ...)>("open64");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return countedOpen(real(path, flags, mode));
}

int openat(int folder, const char* path, int flags, ...) {
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return countedOpen(real(folder, path, flags, mode));
}

int openat64(int folder, const char* path, int flags, ...) {
    static const auto real = next<int (*)(int, const char*, int, ...)>("openat64");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return countedOpen(real(folder, path, flags, mode));
}

ssize_t read(int fd, void* buffer, size_t count) {
    static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    return countedRead(fd, real(fd, buffer, count));
}

ssize_t pread64(int fd, void* buffer, size_t count, off_t offset) {
    static const auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread64");
    return countedRead(fd, real(fd, buffer, count, offset));
}

}  // extern "C"

FileAccessWatch::FileAccessWatch(const QString& path) {
    struct stat status;
    if (stat(path.toLocal8Bit().constData(), &status) != 0)
        throw std::runtime_error("the watched file is missing");
    // The flag goes up last, when the target is known and the counts are zero. A later watch
    // therefore starts afresh and replaces the target of an earlier one.
    watchedDevice = status.st_dev;
    watchedInode = status.st_ino;
    opens = 0;
    bytesRead = 0;
    watching = true;
}

FileAccessWatch::~FileAccessWatch() { watching = false; }

int FileAccessWatch::Opens() const { return opens; }

long long FileAccessWatch::BytesRead() const { return bytesRead; }
