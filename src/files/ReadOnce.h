#pragma once

#include "files/ExclusiveFile.h"

#include <QByteArray>
#include <QString>

// One read of a file's bytes, whole up to a limit and only its head past it, and the version of
// the file they are.
struct BytesReadOnce {
    QByteArray Bytes;
    qint64 FileSize = 0;  // all of it; more than Bytes holds when it passes the limit
    FileStamp Stamp;

    bool Whole() const { return Bytes.size() == FileSize; }
};

// While it lives, the procedures of one command that read path take its bytes from one read:
// the first to ask opens the file and reads it, whole when it holds at most limit bytes and only
// its head otherwise, and the others take what that read got. Scopes do not nest.
class ReadFileOnce {
public:
    ReadFileOnce(const QString& path, qint64 limit);
    ~ReadFileOnce();
    ReadFileOnce(const ReadFileOnce&) = delete;
    ReadFileOnce& operator=(const ReadFileOnce&) = delete;
};

// The bytes read once for path, read now when they are not yet; null when no scope reads path
// once or the file cannot be read.
const BytesReadOnce* BytesReadOnceOf(const QString& path);

// Hands take the bytes read once of path from start to end, a piece at a time, while it wants
// more. Returns where the file itself must be read from for the rest: start when there are none,
// end when nothing is left to read (the read got all, or take wants no more).
template <typename Take, typename WantsMore>
qint64 FeedBytesReadOnce(const QString& path, qint64 start, qint64 end, qint64 piece, Take take,
                     WantsMore wantsMore) {
    const BytesReadOnce* read = BytesReadOnceOf(path);
    if (!read || start < 0 || start > read->Bytes.size()) return start;
    const qint64 stop = qMin(end, qint64(read->Bytes.size()));
    qint64 at = start;
    for (; at < stop; at += qMin(piece, stop - at)) {
        if (!wantsMore()) return end;
        take(read->Bytes.constData() + at, qsizetype(qMin(piece, stop - at)));
    }
    return read->Whole() || !wantsMore() ? end : at;
}
