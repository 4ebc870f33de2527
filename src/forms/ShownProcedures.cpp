#include "forms/ShownProcedures.h"

#include "document/DocumentView.h"
#include "document/GrfFile.h"
#include "document/VarGlobais.h"
#include "forms/Forms.h"
#include "raster/AutoCrop.h"

namespace {

bool replaceRefused(const QString& path) {
    const std::optional<Refusal> question = Functions::ReplaceChangedFileQuestion(path);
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
    for (const Refusal& refusal : read.Refusals) Forms::MsgBox(refusal);
    return TakeGrfFileRead(VarGlobais::FilePath, read);
}

void ReadGrfFile() { TryReadGrfFile(); }

qint16 WriteGrfFile(const QString& path) { return WriteGrfText(path, GrfFileBytes()); }

qint16 WriteGrfText(const QString& path, const QByteArray& text) {
    return writtenShowingRefusals(path, [&] { return SaveGrfText(path, text); }) ? 0 : 1;
}

bool ExportText(const QString& path, const QByteArray& text) {
    return writtenShowingRefusals(path, [&] { return ExportGrfText(path, text); });
}

std::optional<JobOrigin> PutGraphicBack(const JobOrigin& origin,
                                        const GraphicReplacement& replacement) {
    const JobPutBackDone done =
        PutGraphicBackInto(origin, replacement, [](const Refusal& question) {
            return Forms::MsgBox(question) == Forms::ResultYes;
        });
    if (done.Refused) Forms::MsgBox(*done.Refused);
    return done.Written;
}

void AutoCrop() {
    // The hourglass stays while the refusal is shown.
    const DocumentView::Busy busy;
    if (const std::optional<Refusal> refused = CropToBlackDots()) Forms::MsgBox(*refused);
}

}  // namespace Functions
