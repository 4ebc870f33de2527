// The label job scan on any bytes: it must not crash, and feeding the job in pieces must find
// the same graphics as feeding it whole. Each graphic lies inside the job after its command,
// and reads, whole or in pieces, to the same result, an accepted one within the reader's limits.
// A graphic replaced in the job changes the bytes of its command alone.
#include "GrfResults.h"
#include "document/JobGraphicParser.h"
#include "document/JobGraphicSplice.h"
#include "document/LabelJobScan.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool sameGraphic(const JobGraphic& a, const JobGraphic& b) {
    return a.IsField == b.IsField && a.FieldNumber == b.FieldNumber && a.NameField == b.NameField &&
           a.TotalField == b.TotalField && a.RowWidthField == b.RowWidthField && a.Encoding == b.Encoding &&
           a.Place == b.Place && a.LineFeedsBefore == b.LineFeedsBefore && a.ReturnsBefore == b.ReturnsBefore &&
           a.CommandStart == b.CommandStart && a.DataStart == b.DataStart && a.DataEnd == b.DataEnd;
}

bool sameScan(const JobScan& a, const JobScan& b) {
    if (a.GraphicCount != b.GraphicCount || a.KeptCount != b.KeptCount || a.CommandCount != b.CommandCount ||
        a.LineFeeds != b.LineFeeds || a.Graphics.size() != b.Graphics.size())
        return false;
    for (qsizetype i = 0; i < a.Graphics.size(); ++i)
        if (!sameGraphic(a.Graphics[i], b.Graphics[i])) return false;
    return true;
}

// Places count up from 1, and the line ends before each command are those of the job's bytes.
bool countsHold(const JobScan& scan, const QByteArray& job) {
    qint64 place = 0;
    for (const JobGraphic& g : scan.Graphics) {
        const QByteArray before = job.left(g.CommandStart);
        if (g.Place != ++place || g.LineFeedsBefore != before.count('\n') ||
            g.ReturnsBefore != before.count('\r'))
            return false;
    }
    return scan.LineFeeds == job.count('\n');
}

bool liesInside(const JobScan& scan, qint64 size) {
    if (scan.Graphics.size() > JobScan::kMaxListed || scan.GraphicCount < scan.Graphics.size()) return false;
    qint64 previousEnd = 0;
    for (const JobGraphic& g : scan.Graphics) {
        if (g.CommandStart < previousEnd || g.CommandStart >= g.DataStart || g.DataStart > g.DataEnd ||
            g.DataEnd > size)
            return false;
        previousEnd = g.DataEnd;
    }
    return true;
}

bool replacesItsCommandAlone(const QByteArray& job, const JobGraphic& graphic) {
    if (!CanRewriteGraphic(graphic)) return true;
    const JobCommandSpan span = GraphicCommandSpan(job, graphic);
    if (span.Start != graphic.CommandStart || span.End < graphic.DataStart || span.End > graphic.DataEnd)
        return false;
    const GraphicReplacement replacement{QByteArray("\xE0\xA0\x20"), 1, QStringLiteral("R:"), QStringLiteral("NEW.GRF")};
    const QByteArray written = JobWithGraphicReplaced(job, graphic, replacement);
    const qint64 after = job.size() - span.End;
    return written.left(span.Start) == job.left(span.Start) && written.right(after) == job.right(after) &&
           written.mid(span.Start, written.size() - after - span.Start) == RewrittenGraphicCommand(job, graphic, replacement);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray job(reinterpret_cast<const char*>(data), qsizetype(size));
    const JobScan whole = ScanLabelJobText(job);
    if (!liesInside(whole, job.size()) || !countsHold(whole, job)) std::abort();

    // The piece length comes from the first byte, so the fuzzer explores the splits as well.
    const qsizetype step = size ? 1 + data[0] % 7 : 1;
    JobScanner scanner;
    for (qsizetype at = 0; at < job.size(); at += step) scanner.Feed(job.constData() + at, qMin(step, job.size() - at));
    if (!sameScan(whole, scanner.Finish())) std::abort();

    for (const JobGraphic& graphic : whole.Graphics.first(qMin<qsizetype>(whole.Graphics.size(), 8))) {
        const GrfParseResult read = ParseJobGraphic(job, graphic);
        if (read.Record && !KeepsGrfPromises(*read.Record)) std::abort();
        JobGraphicParser parser(graphic);
        for (qint64 at = graphic.DataStart; at < graphic.DataEnd; at += step)
            parser.Feed(job.constData() + at, qsizetype(qMin<qint64>(step, graphic.DataEnd - at)));
        if (!SameGrfResult(read, parser.Finish()) || !replacesItsCommandAlone(job, graphic)) std::abort();
    }
    return 0;
}
