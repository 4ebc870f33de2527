/*
 * Shares one read of a file among the callers within a scope. The ReadFileOnce constructor only
 * notes path and limit; the first BytesReadOnceOf does the reading, and later calls return the
 * same object. The destructor drops it, so no returned pointer may outlive the scope.
 */
#include "files/ReadOnce.h"

#include <optional>

namespace {

constexpr qint64 kHeadOfLargerFile = 64 * 1024;

struct OnceRead {
    QString path;
    qint64 limit = 0;
    std::optional<BytesReadOnce> read;
    // Remembers a failed read, so later calls in the scope return null without trying again.
    bool failed = false;
};
std::optional<OnceRead> currentRead;

std::optional<BytesReadOnce> readUpTo(const QString& path, qint64 limit) {
    QFile file;
    if (!OpenForReading(path, file)) return std::nullopt;
    BytesReadOnce bytes;
    bytes.Stamp = StampOf(file.handle());
    bytes.FileSize = bytes.Stamp.size;
    // Of a larger file, which its readers read in pieces again, only the head is kept, for its
    // signature.
    bytes.Bytes.resize(bytes.FileSize > limit ? qMin(limit, kHeadOfLargerFile) : bytes.FileSize);
    qint64 done = 0;
    while (done < bytes.Bytes.size()) {
        const qint64 got = file.read(bytes.Bytes.data() + done, bytes.Bytes.size() - done);
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        done += got;
    }
    // A file that shrank meanwhile holds what was read.
    if (done < bytes.Bytes.size()) {
        bytes.Bytes.truncate(done);
        // With 1000 bytes expected and 600 read, both sizes become 600 and Whole() holds.
        bytes.FileSize = done;
    }
    return bytes;
}

}  // namespace

ReadFileOnce::ReadFileOnce(const QString& path, qint64 limit) {
    currentRead = OnceRead{path, limit, std::nullopt, false};
}

ReadFileOnce::~ReadFileOnce() { currentRead.reset(); }

const BytesReadOnce* BytesReadOnceOf(const QString& path) {
    // Paths are compared as text, so another spelling of the same file gets null.
    if (!currentRead || currentRead->path != path || currentRead->failed) return nullptr;
    if (!currentRead->read) {
        currentRead->read = readUpTo(path, currentRead->limit);
        currentRead->failed = !currentRead->read;
    }
    return currentRead->read ? &*currentRead->read : nullptr;
}
