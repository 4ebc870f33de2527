/*
 * Carries the document's fields between VarGlobais and a single value; a new field must be added
 * in both directions.
 */
#include "document/DocumentFields.h"

#include "document/VarGlobais.h"

DocumentFields DocumentFields::Current() {
    namespace Doc = VarGlobais;
    // Fills the members by position, so the order must stay that of the declaration.
    return {Doc::DeviceCode, Doc::InternalName, Doc::HexData,    Doc::DataBytes,
            Doc::FileLength, Doc::BytesPerRow,  Doc::ImageWidth, Doc::ImageHeight};
}

void DocumentFields::Store() const {
    VarGlobais::DeviceCode = DeviceCode;
    VarGlobais::InternalName = InternalName;
    VarGlobais::HexData = HexData;
    VarGlobais::DataBytes = DataBytes;
    VarGlobais::FileLength = FileLength;
    VarGlobais::BytesPerRow = BytesPerRow;
    VarGlobais::ImageWidth = ImageWidth;
    VarGlobais::ImageHeight = ImageHeight;
}
