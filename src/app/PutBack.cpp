#include "app/PutBack.h"

#include "document/JobPutBack.h"
#include "document/VarGlobais.h"
#include "forms/ShownProcedures.h"
#include "raster/DocumentForms.h"

namespace Functions {

GraphicReplacement DocumentAsReplacement() {
    using namespace VarGlobais;
    return {ImageBytes(HexData, BytesPerRow), BytesPerRow, DeviceCode, InternalName};
}

bool CanPutBackIntoJob() { return DocumentJobOrigin().has_value(); }

void PutBackIntoJob() {
    const std::optional<JobOrigin> origin = DocumentJobOrigin();
    if (!origin) return;
    // The job as written is the one the next put-back compares with.
    if (std::optional<JobOrigin> written = PutGraphicBack(*origin, DocumentAsReplacement()))
        SetDocumentJobOrigin(std::move(written));
}

}  // namespace Functions
