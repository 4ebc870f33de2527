#include "document/JobPutBack.h"

#include "document/FileTests.h"
#include "document/JobGraphicParser.h"
#include "document/PathNames.h"
#include "files/Failure.h"
#include "files/SafeWrite.h"
#include "forms/Forms.h"
#include "forms/MainWindowLink.h"

namespace {

const QString kTitle = QStringLiteral("Put Back into Job");

std::optional<JobOrigin> documentOrigin;

bool refuse(const QString& message, const QString& title = kTitle) {
    Forms::MsgBox(message, Forms::StyleCritical, title);
    return false;
}

QString fileMessage(const QString& path, const char* what) {
    return QStringLiteral("The file ") + Functions::FileNameOfPath(path) + QLatin1String(what);
}

// The job's version now, when it may be written and the user wants it written where it changed
// since it was seen.
std::optional<FileStamp> replaceableVersion(const JobOrigin& origin) {
    const QString& path = origin.JobPath;
    if (Functions::FileIsMissing(path) != 0)
        return refuse(fileMessage(path, " does not exist.")), std::nullopt;
    FileStamp checked;
    if (Functions::FileIsProtected(path, checked) != 0)
        return refuse(fileMessage(path, " is protected.")), std::nullopt;
    if (checked != origin.Seen &&
        Forms::MsgBox(fileMessage(path, " was changed by another program. Replace it?"),
                      Forms::StyleCriticalYesNo, QStringLiteral("Save File")) != Forms::ResultYes)
        return std::nullopt;
    return checked;
}

std::optional<FileStamp> writeShowingBusy(const QString& path, const QByteArray& bytes) {
    std::optional<FileStamp> written;
    {
        const Forms::BusyCursor busy(MainWindowLink::Widget());
        written = WriteFileReplacing(path, bytes);
    }
    if (!written)
        refuse(QStringLiteral("An error occurred when saving file ") +
                   Functions::FileNameOfPath(path),
               QStringLiteral("Save File"));
    return written;
}

// The graphic at the origin's place in the job, and how many graphics the job holds.
struct PlacedGraphic {
    std::optional<JobGraphic> Graphic;
    qint64 GraphicCount = 0;
};

PlacedGraphic placedIn(const QByteArray& job, const JobOrigin& origin) {
    const JobScan scan = ScanLabelJobText(
        job, [&origin](const JobGraphic& graphic) { return graphic.Place == origin.Place; });
    if (scan.Graphics.isEmpty()) return {std::nullopt, scan.GraphicCount};
    const JobGraphic& found = scan.Graphics.constFirst();
    if (found.IsField != origin.IsField || found.CommandStart != origin.CommandStart ||
        !CanRewriteGraphic(found))
        return {std::nullopt, scan.GraphicCount};
    return {found, scan.GraphicCount};
}

// The rewritten job holds as many graphics as before and, at the graphic's place, the
// replacement as a reader reads it: a name holding the job's delimiter or a prefix would not be.
bool readsBackAsReplaced(qint64 graphicCount, const QByteArray& rewritten,
                         const JobOrigin& origin, const GraphicReplacement& replacement) {
    const PlacedGraphic placed = placedIn(rewritten, origin);
    if (!placed.Graphic || placed.GraphicCount != graphicCount) return false;
    const GrfParseResult read = ParseJobGraphic(rewritten, *placed.Graphic);
    if (!read.Record || read.Record->BytesPerRow != replacement.BytesPerRow ||
        QByteArray::fromHex(read.Record->HexData.toLatin1()) != replacement.ImageBytes)
        return false;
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
    JobVersion job{file.readAll(), StampOf(file.handle())};
    if (file.error() != QFileDevice::NoError) throw Failure("the file cannot be read");
    return job;
}

std::optional<JobGraphic> GraphicAtItsPlace(const QByteArray& job, const JobOrigin& origin) {
    return placedIn(job, origin).Graphic;
}

std::optional<JobOrigin> PutGraphicBack(const JobOrigin& origin,
                                        const GraphicReplacement& replacement) {
    const std::optional<FileStamp> checked = replaceableVersion(origin);
    if (!checked) return std::nullopt;
    const QString& path = origin.JobPath;
    // The job read and replaced is the one the checks saw.
    const OnlyCheckedFileOpens readOnlyTheCheckedJob(path, *checked);
    std::optional<JobGraphic> graphic;
    QByteArray rewritten;
    bool holdsTheReplacement = false;
    {
        const Forms::BusyCursor busy(MainWindowLink::Widget());
        const JobVersion job = ReadWholeJob(path);
        const PlacedGraphic placed = placedIn(job.Bytes, origin);
        graphic = placed.Graphic;
        if (graphic) {
            rewritten = JobWithGraphicReplaced(job.Bytes, *graphic, replacement);
            holdsTheReplacement =
                readsBackAsReplaced(placed.GraphicCount, rewritten, origin, replacement);
        }
    }
    if (!graphic) {
        refuse(QStringLiteral("The graphic is no longer where it was in ") +
               FileNameOfPath(path) + u'.');
        return std::nullopt;
    }
    if (!holdsTheReplacement) {
        refuse(QStringLiteral("The graphic cannot be written into ") + FileNameOfPath(path) +
               u'.');
        return std::nullopt;
    }
    const std::optional<FileStamp> written = writeShowingBusy(path, rewritten);
    if (!written) return std::nullopt;
    return OriginOf(path, *written, *graphic);
}

}  // namespace Functions
