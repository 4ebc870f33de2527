#include "document/DocumentSnapshot.h"

#include "document/HexCodec.h"
#include "document/VarGlobais.h"

#include <optional>

DocumentSnapshot DocumentSnapshot::Take() {
    namespace Doc = VarGlobais;
    DocumentSnapshot state{Doc::DeviceCode, Doc::InternalName, Doc::DataBytes, Doc::FileLength,
                           Doc::BytesPerRow, Doc::ImageHeight, Doc::ImageWidth, {}, {}};
    if (std::optional<QByteArray> bytes = HexCodec::BytesOfUpperDigits(Doc::HexData))
        state.PackedImage = std::move(*bytes);
    else
        state.UnpackedImage = Doc::HexData;
    return state;
}

void DocumentSnapshot::Restore() const {
    namespace Doc = VarGlobais;
    Doc::DeviceCode = DeviceCode;
    Doc::InternalName = InternalName;
    Doc::DataBytes = DataBytes;
    Doc::FileLength = FileLength;
    Doc::BytesPerRow = BytesPerRow;
    Doc::ImageHeight = ImageHeight;
    Doc::ImageWidth = ImageWidth;
    Doc::HexData = UnpackedImage.isNull() ? HexCodec::UpperDigits(PackedImage) : UnpackedImage;
}
