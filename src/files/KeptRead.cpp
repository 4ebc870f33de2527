/*
 * Serves a file's bytes from one read, shared through a single slot. The scope object sets the
 * slot's path and limit, the first matching request reads the file, and later ones get a pointer
 * to the same bytes. That pointer is valid only until the scope ends.
 */
#include "files/KeptRead.h"

#include <optional>

namespace {

struct Keep {
    QString path;
    qint64 limit = 0;
    std::optional<KeptBytes> read;
    // Remembers a failed read, so later requests return null without opening the file again.
    bool failed = false;
};
std::optional<Keep> currentKeep;

std::optional<KeptBytes> readUpTo(const QString& path, qint64 limit) {
    QFile file;
    if (!OpenForReading(path, file)) return std::nullopt;
    KeptBytes kept;
    kept.Stamp = StampOf(file.handle());
    kept.FileSize = kept.Stamp.size;
    kept.Bytes.resize(qMin(kept.FileSize, limit));
    qint64 done = 0;
    while (done < kept.Bytes.size()) {
        const qint64 got = file.read(kept.Bytes.data() + done, kept.Bytes.size() - done);
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        done += got;
    }
    // A file that shrank meanwhile holds what was read.
    if (done < kept.Bytes.size()) {
        kept.Bytes.truncate(done);
        kept.FileSize = done;
    }
    return kept;
}

}  // namespace

KeepFileRead::KeepFileRead(const QString& path, qint64 limit) {
    currentKeep = Keep{path, limit, std::nullopt, false};
}

KeepFileRead::~KeepFileRead() { currentKeep.reset(); }

const KeptBytes* KeptBytesOf(const QString& path) {
    // Paths are compared as text, so another spelling of the same file gets null.
    if (!currentKeep || currentKeep->path != path || currentKeep->failed) return nullptr;
    if (!currentKeep->read) {
        currentKeep->read = readUpTo(path, currentKeep->limit);
        currentKeep->failed = !currentKeep->read;
    }
    return currentKeep->read ? &*currentKeep->read : nullptr;
}
