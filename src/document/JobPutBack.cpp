/*
 * Remembers which job the document's graphic came from and builds that job's bytes with the
 * graphic replaced. RewriteJob reads the file afresh, scans it for the graphic at the remembered
 * origin, splices in the replacement and then scans and parses its own result before accepting it.
 * Nothing is written to disk here; callers get bytes, refusals and questions to act on.
 */
#include "document/JobPutBack.h"

#include "document/DocumentView.h"
#include "document/FileTests.h"
#include "document/JobGraphicParser.h"
#include "document/PathNames.h"
#include "files/Failure.h"

namespace {

const QString kTitle = QStringLiteral("Put Back into Job");

// DocumentJobOrigin hands out a reference to this variable, so a caller that needs the origin past
// the next SetDocumentJobOrigin must copy it.
std::optional<JobOrigin> documentOrigin;

QString fileMessage(const QString& path, const char* what) {
    return QStringLiteral("The file ") + Functions::FileNameOfPath(path) + QLatin1String(what);
}

Refusal refusal(const QString& message) { return {message, Refusal::Critical, kTitle}; }

// The graphic at the origin's place in the job, and how many graphics the job holds.
struct PlacedGraphic {
    std::optional<JobGraphic> Graphic;
    qint64 GraphicCount = 0;
};

// Places are unique, so the filter keeps at most one graphic, while GraphicCount still counts
// those it turned away.
PlacedGraphic placedIn(const QByteArray& job, const JobOrigin& origin) {
    const JobScan scan = ScanLabelJobText(
        job, [&origin](const JobGraphic& graphic) { return graphic.Place == origin.Place; });
    if (scan.Graphics.isEmpty()) return {std::nullopt, scan.GraphicCount};
    const JobGraphic& found = scan.Graphics.constFirst();
    // The place alone does not prove it is the same graphic: with another one inserted before it,
    // place 3 holds the former second. A changed command start or kind therefore counts as not
    // found.
    if (found.IsField != origin.IsField || found.CommandStart != origin.CommandStart ||
        !CanRewriteGraphic(found))
        return {std::nullopt, scan.GraphicCount};
    return {found, scan.GraphicCount};
}

// The rewritten job holds as many graphics as before and, at the graphic's place, the
// replacement as a reader reads it: a name holding the job's delimiter or a prefix would not be.
bool readsBackAsReplaced(qint64 graphicCount, const QByteArray& rewritten,
                         const JobOrigin& origin, const GraphicReplacement& replacement) {
    // The origin also fits the rewritten job, because the bytes before the command are unchanged
    // and so are its start and its place.
    const PlacedGraphic placed = placedIn(rewritten, origin);
    // A prefix inside the new name would begin a command of its own and cut the graphic short,
    // which shows as a missing graphic or a different count.
    if (!placed.Graphic || placed.GraphicCount != graphicCount) return false;
    const GrfParseResult read = ParseJobGraphic(rewritten, *placed.Graphic);
    if (!read.Record || read.Record->BytesPerRow != replacement.BytesPerRow ||
        QByteArray::fromHex(read.Record->HexData.toLatin1()) != replacement.ImageBytes)
        return false;
    // A graphic field carries no device or name, so its image and row width are all there is to
    // compare.
    return origin.IsField || (read.Record->DeviceCode == replacement.DeviceCode &&
                              read.Record->InternalName == replacement.InternalName);
}

}  // namespace

namespace Functions {

const std::optional<JobOrigin>& DocumentJobOrigin() { return documentOrigin; }

void SetDocumentJobOrigin(std::optional<JobOrigin> origin) { documentOrigin = std::move(origin); }

JobOrigin OriginOf(const QString& jobPath, const FileStamp& seen, const JobGraphic& graphic) {
    return {jobPath, seen, graphic.Place, graphic.CommandStart, graphic.IsField};
}

JobVersion ReadWholeJob(const QString& path) {
    QFile file;
    if (!OpenForReading(path, file)) throw Failure("the file cannot be read");
    // The stamp is taken from the open file's handle, not from the path, so it belongs to the file
    // the bytes came from even if the path is replaced meanwhile.
    JobVersion job{file.readAll(), StampOf(file.handle())};
    // readAll cannot report a failure through its result, so a partial read is told from a whole
    // one by the file's error.
    if (file.error() != QFileDevice::NoError) throw Failure("the file cannot be read");
    return job;
}

std::optional<JobGraphic> GraphicAtItsPlace(const QByteArray& job, const JobOrigin& origin) {
    return placedIn(job, origin).Graphic;
}

// A missing file is told first and leaves checked untouched; the protection test is what receives
// it.
std::optional<Refusal> JobRefusal(const QString& path, FileStamp& checked) {
    if (FileIsMissing(path) != 0) return refusal(fileMessage(path, " does not exist."));
    if (FileIsProtected(path, checked) != 0) return refusal(fileMessage(path, " is protected."));
    return std::nullopt;
}

Refusal JobChangedQuestion(const QString& path) {
    return {fileMessage(path, " was changed by another program. Replace it?"),
            Refusal::CriticalYesNo, QStringLiteral("Save File")};
}

JobRewrite RewriteJob(const JobOrigin& origin, const GraphicReplacement& replacement) {
    const QString& path = origin.JobPath;
    JobRewrite rewrite;
    bool holdsTheReplacement = false;
    {
        // The busy sign covers reading, splicing and checking, and ends with this block, before a
        // refusal is made.
        const DocumentView::Busy busy;
        const JobVersion job = ReadWholeJob(path);
        const PlacedGraphic placed = placedIn(job.Bytes, origin);
        rewrite.Graphic = placed.Graphic;
        if (rewrite.Graphic) {
            rewrite.Bytes = JobWithGraphicReplaced(job.Bytes, *rewrite.Graphic, replacement);
            holdsTheReplacement =
                readsBackAsReplaced(placed.GraphicCount, rewrite.Bytes, origin, replacement);
        }
    }
    // Bytes is already filled when the read-back check fails, so callers must look at Refused
    // before using it.
    if (!rewrite.Graphic)
        rewrite.Refused = refusal(QStringLiteral("The graphic is no longer where it was in ") +
                                  FileNameOfPath(path) + u'.');
    else if (!holdsTheReplacement)
        rewrite.Refused = refusal(QStringLiteral("The graphic cannot be written into ") +
                                  FileNameOfPath(path) + u'.');
    return rewrite;
}

}  // namespace Functions
