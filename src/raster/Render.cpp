#include "raster/Render.h"

#include "app/Forms.h"
#include "app/MainWindowLink.h"
#include "document/VarGlobais.h"
#include "raster/NibbleCodec.h"
#include "raster/Surface.h"

#include <array>
#include <cstring>
#include <span>

namespace {

constexpr qint32 dotColour(int nibble, int bit) {
    // A set bit is black, a clear one white, worked out without a branch on the bit.
    return (((nibble >> (3 - bit)) & 1) - 1) & kWhite;
}

// The four pixels each digit stands for, the high bit leftmost.
constexpr auto kPixelsOfNibble = [] {
    std::array<std::array<QRgb, 4>, 16> pixels{};
    for (int nibble = 0; nibble < 16; ++nibble)
        for (int bit = 0; bit < 4; ++bit)
            pixels[size_t(nibble)][size_t(bit)] = RgbFromPacked(dotColour(nibble, bit));
    return pixels;
}();

// The dots of one row as HexToBits spells them: four for every digit, the high bit first.
void drawRowDotByDot(Surface& surface, QStringView digits, int y) {
    int nibble = 0;
    int x = 0;
    for (const QChar c : digits) {
        nibble = Functions::NibbleOf(c, nibble);
        for (int bit = 0; bit < 4; ++bit) surface.PSetAt(x++, y, dotColour(nibble, bit));
    }
}

// The same row set four pixels a digit, where the surface lends them; dots past its right
// edge are left out, as PSet leaves them.
void drawRow(Surface& surface, QStringView digits, int y) {
    const std::span<QRgb> row = surface.RowToSet(y);
    if (row.empty()) return drawRowDotByDot(surface, digits, y);
    const size_t wholeDigits = qMin(size_t(digits.size()), row.size() / 4);
    int nibble = 0;
    for (size_t digit = 0; digit < wholeDigits; ++digit) {
        nibble = Functions::NibbleOf(digits[qsizetype(digit)], nibble);
        std::memcpy(&row[4 * digit], kPixelsOfNibble[size_t(nibble)].data(), sizeof(QRgb[4]));
    }
    if (wholeDigits == size_t(digits.size())) return;
    nibble = Functions::NibbleOf(digits[qsizetype(wholeDigits)], nibble);
    for (size_t x = 4 * wholeDigits; x < row.size(); ++x)
        row[x] = kPixelsOfNibble[size_t(nibble)][x % 4];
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
    Surface& graphArea = MainWindowLink::GraphArea();
    graphArea.Cls();
    const Forms::BusyCursor busy(MainWindowLink::Widget());
    MainWindowLink::Repaint();
    DrawHexRows(graphArea, VarGlobais::HexData, VarGlobais::BytesPerRow);
}

}  // namespace Functions
