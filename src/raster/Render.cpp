#include "raster/Render.h"

#include "document/VarGlobais.h"
#include "forms/Forms.h"
#include "forms/MainWindowLink.h"
#include "forms/Surface.h"
#include "raster/NibbleCodec.h"
#include "raster/ShownImage.h"

namespace {

constexpr qint32 dotColour(int nibble, int bit) {
    // A set bit is black, a clear one white, worked out without a branch on the bit.
    return (((nibble >> (3 - bit)) & 1) - 1) & kWhite;
}

// The dots of one row as HexToBits spells them: four for every digit, the high bit first.
void drawRow(Surface& surface, QStringView digits, int y) {
    int nibble = 0;
    int x = 0;
    for (const QChar c : digits) {
        nibble = Functions::NibbleOf(c, nibble);
        for (int bit = 0; bit < 4; ++bit) surface.PSet(x++, y, dotColour(nibble, bit));
    }
}

}  // namespace

void DrawHexRows(Surface& surface, const QString& hex, qint16 bytesPerRow) {
    Q_ASSERT(bytesPerRow >= 1);
    const qsizetype step = 2 * qsizetype(bytesPerRow);
    int y = 0;
    for (qsizetype start = 0; start < hex.size(); start += step, ++y)
        drawRow(surface, QStringView(hex).mid(start, step), y);
}

namespace Functions {

void RenderImage() {
    const Forms::BusyCursor busy(MainWindowLink::Widget());
    ShownImage& shown = ShownImage::Document();
    shown.Cls();
    shown.DrawHexRows(VarGlobais::HexData, VarGlobais::BytesPerRow);
}

}  // namespace Functions
