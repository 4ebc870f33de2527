#include "document/DocumentSnapshot.h"

#include "document/HexCodec.h"
#include "document/VarGlobais.h"

#include <optional>

namespace {

// The hex text last packed or put back, and its bytes: while HexData still holds that very
// text, a snapshot takes the bytes as they are. The text is shared, so any change to HexData
// gives it text of its own.
struct PackedText {
    QString hex;
    QByteArray bytes;

    bool holds(const QString& text) const {
        return !text.isEmpty() && text.isSharedWith(hex) && text.constData() == hex.constData() &&
               text.size() == hex.size();
    }
};
PackedText lastPacked;

}  // namespace

DocumentSnapshot DocumentSnapshot::Take() {
    DocumentSnapshot state{DocumentFields::Current(), {}};
    if (lastPacked.holds(state.Fields.HexData)) {
        state.PackedImage = lastPacked.bytes;
        state.Fields.HexData = QString();
        return state;
    }
    if (std::optional<QByteArray> bytes = HexCodec::BytesOfUpperDigits(state.Fields.HexData)) {
        lastPacked = {state.Fields.HexData, *bytes};
        state.PackedImage = std::move(*bytes);
        state.Fields.HexData = QString();
    }
    return state;
}

void DocumentSnapshot::Restore() const {
    Fields.Store();
    if (!Fields.HexData.isNull()) return;
    VarGlobais::HexData = HexCodec::UpperDigits(PackedImage);
    lastPacked = {VarGlobais::HexData, PackedImage};
}
