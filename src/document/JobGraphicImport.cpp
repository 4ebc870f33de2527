#include "document/JobGraphicImport.h"

#include "document/DocumentView.h"
#include "document/FileLength.h"
#include "document/GrfFile.h"
#include "document/JobPutBack.h"
#include "document/LabelJobFile.h"
#include "document/PathNames.h"
#include "document/VarGlobais.h"
#include "files/ReadOnce.h"

namespace {

// The job's version that the Open command read, or the one there now.
FileStamp seenVersionOf(const QString& jobPath) {
    if (const BytesReadOnce* read = BytesReadOnceOf(jobPath)) return read->Stamp;
    return StampOfPath(jobPath).value_or(FileStamp());
}

// Beside the job, under the graphic's own base name, which no name in the job can lead to
// another folder; never the job file itself.
QString newPathFor(const QString& jobPath, const QString& baseName) {
    const QString base = Functions::FolderOfPath(jobPath) + Functions::MakeInternalName(baseName);
    const QString path = base + QStringLiteral(".grf");
    return path != jobPath ? path : base + QStringLiteral("_1.grf");
}

}  // namespace

namespace Functions {

JobGraphicTaken TakeJobGraphic(const JobGraphic& graphic) {
    using namespace VarGlobais;
    const GrfParseResult result = ReadJobGraphic(FilePath, graphic);
    JobGraphicTaken taken;
    for (const QString& message : result.Messages)
        taken.Refusals << Refusal{message, Refusal::Critical, QStringLiteral("Open File")};
    if (!result.Record) return taken;

    GrfRecord record = *result.Record;
    if (graphic.IsField) record.InternalName = MakeInternalName(FilePath);
    const QString path = newPathFor(FilePath, graphic.IsField ? FilePath : record.InternalName);
    StoreGrfRecord(record, 0);
    // The path is only proposed: a save of it goes through the dialog and its replace question.
    ForgetDocumentFile();
    SetDocumentJobOrigin(OriginOf(FilePath, seenVersionOf(FilePath), graphic));
    FilePath = path;
    FileLength = EstimatedFileLength();
    Modified = 1;
    DocumentView::ShowChangedDocument();
    taken.Taken = true;
    return taken;
}

}  // namespace Functions
