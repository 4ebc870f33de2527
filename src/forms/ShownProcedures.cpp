/*
 * Runs the core's reading, writing and cropping, and shows the refusals and questions they return
 * as message boxes. Saves and exports share one path: the question, the write, then any refusal.
 * Putting a graphic back has its own sequence, because the job must first be compared with the
 * stamp seen earlier.
 */
#include "forms/ShownProcedures.h"

#include "document/DocumentView.h"
#include "document/GrfFile.h"
#include "document/VarGlobais.h"
#include "files/SafeWrite.h"
#include "forms/Forms.h"
#include "raster/AutoCrop.h"

namespace {

bool replaceRefused(const QString& path) {
    const std::optional<Refusal> question = Functions::ReplaceChangedFileQuestion(path);
    // Without a question there is no box and the write goes ahead.
    return question && Forms::MsgBox(*question) == Forms::ResultNo;
}

// Writes through the core's writer write, showing the question before and the refusal after.
template <typename Write>
bool writtenShowingRefusals(const QString& path, Write write) {
    if (replaceRefused(path)) return false;
    const std::optional<Refusal> refused = write();
    if (refused) Forms::MsgBox(*refused);
    return !refused;
}

}  // namespace

namespace Functions {

bool TryReadGrfFile() {
    const GrfFileRead read = ReadGrfFileOf(VarGlobais::FilePath);
    // One read may bring several refusals; they are all shown before TakeGrfFileRead decides the
    // result.
    for (const Refusal& refusal : read.Refusals) Forms::MsgBox(refusal);
    return TakeGrfFileRead(VarGlobais::FilePath, read);
}

void ReadGrfFile() { TryReadGrfFile(); }

qint16 WriteGrfFile(const QString& path) { return WriteGrfText(path, GrfFileBytes()); }

qint16 WriteGrfText(const QString& path, const QByteArray& text) {
    // 0 means written; 1 means the user declined or the write was refused.
    return writtenShowingRefusals(path, [&] { return SaveGrfText(path, text); }) ? 0 : 1;
}

bool ExportText(const QString& path, const QByteArray& text) {
    return writtenShowingRefusals(path, [&] { return ExportGrfText(path, text); });
}

std::optional<JobOrigin> PutGraphicBack(const JobOrigin& origin,
                                        const GraphicReplacement& replacement) {
    const QString& path = origin.JobPath;
    FileStamp checked;
    if (const std::optional<Refusal> refused = JobRefusal(path, checked)) {
        Forms::MsgBox(*refused);
        return std::nullopt;
    }
    // Anything but Yes stops here, whereas replaceRefused stops only on No.
    if (checked != origin.Seen && Forms::MsgBox(JobChangedQuestion(path)) != Forms::ResultYes)
        return std::nullopt;
    // The job read and replaced is the one the checks saw.
    const OnlyCheckedFileOpens readOnlyTheCheckedJob(path, checked);
    const JobRewrite rewrite = RewriteJob(origin, replacement);
    if (rewrite.Refused) {
        Forms::MsgBox(*rewrite.Refused);
        return std::nullopt;
    }
    std::optional<FileStamp> written;
    {
        // This scope ends the busy state before a failure message can appear.
        const DocumentView::Busy busy;
        written = WriteFileReplacing(path, rewrite.Bytes);
    }
    if (!written) {
        Forms::MsgBox(SaveFailedRefusal(path));
        return std::nullopt;
    }
    // The new origin carries the stamp of the file just written, so putting the graphic back again
    // from it asks only if the job has changed since.
    return OriginOf(path, *written, *rewrite.Graphic);
}

void AutoCrop() {
    // The hourglass stays while the refusal is shown.
    const DocumentView::Busy busy;
    if (const std::optional<Refusal> refused = CropToBlackDots()) Forms::MsgBox(*refused);
}

}  // namespace Functions
