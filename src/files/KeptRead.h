#pragma once

#include "files/ExclusiveFile.h"

#include <QByteArray>
#include <QString>

// One read of a file's bytes, up to a limit, and the version of the file they are.
struct KeptBytes {
    QByteArray Bytes;
    qint64 FileSize = 0;  // all of it; more than Bytes holds when it passes the limit
    FileStamp Stamp;

    bool Whole() const { return Bytes.size() == FileSize; }
};

// While it lives, the procedures of one command that read path take its bytes from one read:
// the first to ask opens the file and reads it, up to limit bytes, and the others take what that
// read kept. Scopes do not nest.
class KeepFileRead {
public:
    KeepFileRead(const QString& path, qint64 limit);
    ~KeepFileRead();
    KeepFileRead(const KeepFileRead&) = delete;
    KeepFileRead& operator=(const KeepFileRead&) = delete;
};

// The bytes kept for path, read now when none are yet; null when no scope keeps path's bytes or
// the file cannot be read.
const KeptBytes* KeptBytesOf(const QString& path);

// Hands take the kept bytes of path from start to end, a piece at a time, while it wants more.
// Returns where the file itself must be read from for the rest: start when none are kept, end
// when nothing is left to read (all were kept, or take wants no more).
template <typename Take, typename WantsMore>
qint64 FeedKeptBytes(const QString& path, qint64 start, qint64 end, qint64 piece, Take take,
                     WantsMore wantsMore) {
    const KeptBytes* kept = KeptBytesOf(path);
    if (!kept || start < 0 || start > kept->Bytes.size()) return start;
    const qint64 stop = qMin(end, qint64(kept->Bytes.size()));
    qint64 at = start;
    for (; at < stop; at += qMin(piece, stop - at)) {
        if (!wantsMore()) return end;
        take(kept->Bytes.constData() + at, qsizetype(qMin(piece, stop - at)));
    }
    return kept->Whole() || !wantsMore() ? end : at;
}
