/*
 * Streams a label job from its file into a scanner or a parser, piece by piece. Both entry points
 * go through readRange, which first uses bytes an earlier read left in memory and takes from disk
 * what those do not cover.
 */
#include "document/LabelJobFile.h"

#include "document/DocumentView.h"
#include "document/JobGraphicParser.h"
#include "files/ExclusiveFile.h"
#include "files/Failure.h"
#include "files/ReadOnce.h"

namespace {

constexpr qint64 kPiece = 1 << 20;

// Hands the bytes from start to end of the file to take, a piece at a time, while it wants more.
template <typename Take, typename WantsMore>
void readRange(const QString& path, qint64 start, qint64 end, Take take, WantsMore wantsMore) {
    const qint64 rest = FeedBytesReadOnce(path, start, end, kPiece, take, wantsMore);
    if (rest >= end) return;
    QFile file;
    if (!OpenForReading(path, file) || !file.seek(rest)) throw Failure("the file cannot be read");
    QByteArray piece(qMin(kPiece, qMax<qint64>(end - rest, 0)), Qt::Uninitialized);
    // Asking before each read lets a parser that has its full data stop the reading early.
    for (qint64 at = rest; at < end && wantsMore();) {
        const qint64 got = file.read(piece.data(), qMin<qint64>(end - at, piece.size()));
        if (got < 0) throw Failure("the file cannot be read");
        // The end may lie past the file's own, as the scan limit does for a shorter job, so
        // running out of bytes is no failure.
        if (got == 0) break;
        take(piece.constData(), qsizetype(got));
        at += got;
    }
}

}  // namespace

namespace Functions {

JobScan ScanLabelJob(const QString& path, JobGraphicFilter filter) {
    const DocumentView::Busy busy;
    JobScanner scanner(std::move(filter));
    readRange(
        path, 0, kMaxJobScanBytes,
        [&](const char* bytes, qsizetype count) { scanner.Feed(bytes, count); },
        [] { return true; });
    return scanner.Finish();
}

// The graphic's offsets must come from a scan of this same file. Its header fields go to the
// parser from the JobGraphic, so just the data range is read.
GrfParseResult ReadJobGraphic(const QString& path, const JobGraphic& graphic) {
    JobGraphicParser parser(graphic);
    {
        const DocumentView::Busy busy;
        readRange(
            path, graphic.DataStart, graphic.DataEnd,
            [&](const char* bytes, qsizetype count) { parser.Feed(bytes, count); },
            [&] { return parser.NeedsMore(); });
    }
    return parser.Finish();
}

}  // namespace Functions
