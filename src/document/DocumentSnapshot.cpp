#include "document/DocumentSnapshot.h"

#include "document/HexCodec.h"
#include "document/VarGlobais.h"

#include <optional>

DocumentSnapshot DocumentSnapshot::Take() {
    DocumentSnapshot state{DocumentFields::Current(), {}};
    if (std::optional<QByteArray> bytes = HexCodec::BytesOfUpperDigits(state.Fields.HexData)) {
        state.PackedImage = std::move(*bytes);
        state.Fields.HexData = QString();
    }
    return state;
}

void DocumentSnapshot::Restore() const {
    Fields.Store();
    if (Fields.HexData.isNull()) VarGlobais::HexData = HexCodec::UpperDigits(PackedImage);
}
