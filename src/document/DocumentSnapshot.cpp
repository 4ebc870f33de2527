#include "document/DocumentSnapshot.h"

#include "document/VarGlobais.h"

#include <optional>

namespace {

int digitValue(QChar digit) {
    const char16_t c = digit.unicode();
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Two upper-case hex digits a byte; none when the text holds anything else.
std::optional<QByteArray> packed(const QString& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    QByteArray bytes(hex.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int high = digitValue(hex[2 * i]);
        const int low = digitValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = char(high << 4 | low);
    }
    return bytes;
}

}  // namespace

DocumentSnapshot DocumentSnapshot::Take() {
    namespace Doc = VarGlobais;
    DocumentSnapshot state{Doc::DeviceCode, Doc::InternalName, Doc::DataBytes, Doc::FileLength,
                           Doc::BytesPerRow, Doc::ImageHeight, Doc::ImageWidth, {}, {}};
    if (const std::optional<QByteArray> bytes = packed(Doc::HexData)) state.PackedImage = *bytes;
    else state.UnpackedImage = Doc::HexData;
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
    Doc::HexData = UnpackedImage.isNull() ? QString::fromLatin1(PackedImage.toHex().toUpper())
                                          : UnpackedImage;
}
