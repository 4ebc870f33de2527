#include "raster/Render.h"

#include "document/VarGlobais.h"
#include "forms/Forms.h"
#include "forms/MainWindowLink.h"
#include "forms/Surface.h"
#include "raster/NibbleCodec.h"
#include "raster/ShownImage.h"

#include <array>
#include <cstring>
#include <span>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// The values of eight characters, when every one is a hex digit. Checking eight at a time lets
// each digit's pixels be looked up without waiting for the digit before it.
bool eightNibbles(const QChar* chars, std::array<quint16, 8>& values) {
#ifdef __SSE2__
    const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars));
    const auto within = [](__m128i offset, short count) {
        return _mm_and_si128(_mm_cmpgt_epi16(offset, _mm_set1_epi16(-1)),
                             _mm_cmplt_epi16(offset, _mm_set1_epi16(count)));
    };
    // Offsets wrap round modulo 65536, so each range holds exactly its own characters. Setting
    // bit 5 turns "A"-"F" into "a"-"f" and brings no other character into that range.
    const __m128i fromZero = _mm_sub_epi16(eight, _mm_set1_epi16('0'));
    const __m128i fromA = _mm_sub_epi16(_mm_or_si128(eight, _mm_set1_epi16(0x20)), _mm_set1_epi16('a'));
    const __m128i digit = within(fromZero, 10);
    const __m128i letter = within(fromA, 6);
    if (_mm_movemask_epi8(_mm_or_si128(digit, letter)) != 0xFFFF) return false;
    const __m128i letterValue = _mm_add_epi16(fromA, _mm_set1_epi16(10));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(values.data()),
                     _mm_or_si128(_mm_and_si128(digit, fromZero),
                                  _mm_and_si128(letter, letterValue)));
    return true;
#else
    Q_UNUSED(chars);
    Q_UNUSED(values);
    return false;
#endif
}

// The four pixels of a row's digit-th digit, set to those of its value.
void setFourPixels(std::span<QRgb> row, size_t digit, size_t nibble) {
    std::memcpy(&row[4 * digit], kPixelsOfNibble[nibble].data(), sizeof(QRgb[4]));
}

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
    std::array<quint16, 8> values;
    size_t digit = 0;
    while (digit < wholeDigits) {
        if (digit + 8 <= wholeDigits && eightNibbles(digits.data() + digit, values)) {
#pragma GCC unroll 8
            for (const quint16 value : values) setFourPixels(row, digit++, value);
            nibble = values[7];
        } else {
            nibble = Functions::NibbleOf(digits[qsizetype(digit)], nibble);
            setFourPixels(row, digit++, size_t(nibble));
        }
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
    const Forms::BusyCursor busy(MainWindowLink::Widget());
    ShownImage& shown = ShownImage::Document();
    shown.Cls();
    shown.DrawHexRows(VarGlobais::HexData, VarGlobais::BytesPerRow);
}

}  // namespace Functions
