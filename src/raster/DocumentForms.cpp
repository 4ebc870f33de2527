/*
 * Turns the document's hex text into the bytes of its written forms, reading the current
 * VarGlobais fields at each call. The Z64 and repeat forms encode all the decoded data, while the
 * label and the field take it through drawnRows, fitted to the image height.
 */
#include "raster/DocumentForms.h"

#include "document/GrfFile.h"
#include "document/GraphicEncoders.h"
#include "document/VarGlobais.h"
#include "raster/NibbleCodec.h"

namespace {

// The image as drawn: ImageHeight whole rows, white where the data ends early.
QByteArray drawnRows() {
    using namespace VarGlobais;
    QByteArray bytes = ImageBytes(HexData, BytesPerRow);
    // With 2 bytes a row, 5 bytes of data grow to 6 at height 3 and are cut to 4 at height 2; a
    // negative height gives no rows.
    bytes.resize(qsizetype(BytesPerRow) * qMax<qint16>(ImageHeight, 0), '\0');
    return bytes;
}

// The total passed on is DataBytes, the document's own count, not the length of the encoded data.
QByteArray storedCommand(const QByteArray& data) {
    using namespace VarGlobais;
    return DownloadGraphicCommand(DeviceCode, InternalName, DataBytes, BytesPerRow, data);
}

}  // namespace

QByteArray ImageBytes(const QString& hex, qint16 bytesPerRow) {
    Q_ASSERT(bytesPerRow >= 1);
    const qsizetype rowDigits = 2 * qsizetype(bytesPerRow);
    // An odd last digit makes no byte and is dropped.
    QByteArray bytes(hex.size() / 2, '\0');
    int nibble = 0;
    for (qsizetype i = 0; i < 2 * bytes.size(); ++i) {
        // At one byte a row, "1GG2" gives 0x11 and then 0x02: the 1 is not carried into the second
        // row.
        if (i % rowDigits == 0) nibble = 0;
        nibble = Functions::NibbleOf(hex[i], nibble);
        bytes[i / 2] = char(bytes[i / 2] | (i % 2 == 0 ? nibble << 4 : nibble));
    }
    return bytes;
}

namespace Functions {

QByteArray DocumentInForm(GraphicForm form, FieldOrigin origin) {
    using namespace VarGlobais;
    switch (form) {
    case GraphicForm::Hex:
        return GrfFileBytes();
    case GraphicForm::Z64:
        return storedCommand(Z64Encoded(ImageBytes(HexData, BytesPerRow)));
    case GraphicForm::Repeat:
        return storedCommand(RepeatEncoded(ImageBytes(HexData, BytesPerRow), BytesPerRow));
    case GraphicForm::Label:
        return LabelWithGraphic(drawnRows(), BytesPerRow, origin);
    case GraphicForm::Field:
        return GraphicFieldCommand(drawnRows(), BytesPerRow, origin);
    case GraphicForm::Bitmap:
        break;
    }
    Q_ASSERT_X(false, "DocumentInForm", "a bitmap is drawn, not encoded");
    return {};
}

QByteArray DocumentGraphicField() { return DocumentInForm(GraphicForm::Field); }

}  // namespace Functions
