#include "document/DocumentSnapshot.h"

#include "document/HexCodec.h"
#include "document/VarGlobais.h"

#include <optional>
#include <utility>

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
    // Shared bytes are never written while this holds them too: they are these very bytes.
    bool packs(const QByteArray& packed) const {
        return !packed.isEmpty() && packed.isSharedWith(bytes) && packed.size() == bytes.size();
    }
};
PackedText lastPacked;
// The text put back or packed before that, so that a step undone and done again, or done
// and undone, is not spelt out again.
PackedText packedBefore;

void rememberPacked(PackedText packed) {
    if (packed.bytes.isSharedWith(lastPacked.bytes)) return;
    packedBefore = std::exchange(lastPacked, std::move(packed));
}

}  // namespace

DocumentSnapshot DocumentSnapshot::Take() {
    DocumentSnapshot state{DocumentFields::Current(), {}};
    if (lastPacked.holds(state.Fields.HexData)) {
        state.PackedImage = lastPacked.bytes;
        state.Fields.HexData = QString();
        return state;
    }
    if (std::optional<QByteArray> bytes = HexCodec::BytesOfUpperDigits(state.Fields.HexData)) {
        rememberPacked({state.Fields.HexData, *bytes});
        state.PackedImage = std::move(*bytes);
        state.Fields.HexData = QString();
    }
    return state;
}

void DocumentSnapshot::Restore() const {
    Fields.Store();
    if (!Fields.HexData.isNull()) return;
    if (lastPacked.packs(PackedImage)) {
        VarGlobais::HexData = lastPacked.hex;
        return;
    }
    if (packedBefore.packs(PackedImage)) {
        VarGlobais::HexData = packedBefore.hex;
        std::swap(lastPacked, packedBefore);
        return;
    }
    VarGlobais::HexData = HexCodec::UpperDigits(PackedImage);
    rememberPacked({VarGlobais::HexData, PackedImage});
}
