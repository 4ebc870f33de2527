/*
 * Estimates the document's length from the VarGlobais fields, and refreshes the title, the window
 * size and the picture, in that order.
 */
#include "document/Document.h"

#include "app/WindowTitle.h"
#include "document/VarGlobais.h"
#include "raster/Render.h"

namespace Functions {

qint32 EstimatedFileLength() {
    using namespace VarGlobais;
    return qint32(DeviceCode.size() + 14 + InternalName.size()) + 2 * DataBytes;
}

void ShowChangedDocument() {
    UpdateTitle();
    FitWindowToImage();
    RenderImage();
}

}  // namespace Functions
