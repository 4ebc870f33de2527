/*
 * Keeps a picture as one bit a dot for black, an optional plane that tells drawn dots from
 * background, and a hash for other colours, and paints it into an image on demand. Setting,
 * clearing, resizing and drawing hex rows alter the dots in place and end in changed(), which
 * marks the painted image stale and tells the listener. ShowDots and PutBack replace the dots
 * whole and keep the former picture aside, so that going straight back to it needs no repainting.
 */
#include "raster/ShownImage.h"

#include "raster/NibbleCodec.h"

#include <array>
#include <cstring>

namespace {

// The four dots of each digit as bits, the leftmost dot in the lowest bit.
constexpr auto kDotsOfNibble = [] {
    // Hex digits hold the leftmost dot in the highest bit, so each nibble is mirrored: C, binary
    // 1100, becomes 3.
    std::array<quint8, 16> dots{};
    for (int nibble = 0; nibble < 16; ++nibble)
        for (int dot = 0; dot < 4; ++dot)
            dots[size_t(nibble)] |= quint8((nibble >> (3 - dot) & 1) << dot);
    return dots;
}();

// The eight pixels of each byte of dots, the lowest bit leftmost.
constexpr auto kPixelsOfByte = [] {
    std::array<std::array<QRgb, 8>, 256> pixels{};
    for (int byte = 0; byte < 256; ++byte)
        for (int dot = 0; dot < 8; ++dot)
            pixels[size_t(byte)][size_t(dot)] = byte >> dot & 1 ? 0xFF000000u : 0xFFFFFFFFu;
    return pixels;
}();

// Row in the upper 32 bits, column in the lower. SetPixelSize and Painted take the key apart the
// same way.
qint64 keyOf(int x, int y) { return qint64(y) << 32 | quint32(x); }

// Whether every dot of the image is set.
bool allSet(const DotBits& dots) {
    // The last byte has bits only for dots inside the width: at width 10 a full row ends in 0x03.
    const quint8 lastMask = quint8(dots.Width() % 8 ? (1 << (dots.Width() % 8)) - 1 : 0xFF);
    for (qint32 y = 0; y < dots.Height(); ++y) {
        const std::span<const quint8> row = dots.RowBytes(y);
        for (size_t byte = 0; byte < row.size(); ++byte)
            if (row[byte] != (byte + 1 == row.size() ? lastMask : 0xFF)) return false;
    }
    return true;
}

}  // namespace

ShownImage& ShownImage::Document() {
    static ShownImage shown;
    return shown;
}

qint32 ShownImage::Point(double x, double y) const {
    // Written as a negation so that a NaN position, which fails every comparison, is outside too.
    if (!(x >= 0 && y >= 0 && x < PixelWidth() && y < PixelHeight())) return kOutside;
    // Both are at least 0 here, where truncating is taking the floor.
    const int column = int(x);
    const int row = int(y);
    if (!drawn(column, row)) return m_background;
    // A coloured dot has its black bit clear, so without this look-up it would read as white.
    if (!m_dots.Coloured.isEmpty()) {
        if (const auto found = m_dots.Coloured.constFind(keyOf(column, row));
            found != m_dots.Coloured.cend())
            return *found;
    }
    return m_dots.Black.IsBlackAt(column, row) ? kBlack : kWhite;
}

void ShownImage::PSet(int x, int y, qint32 colour) {
    if (!contains(x, y)) return;
    if (m_dots.Drawn) m_dots.Drawn->Set(x, y, true);
    m_dots.Black.Set(x, y, colour == kBlack);
    // The hash holds a dot only while its colour is neither black nor white. A stale entry would
    // win over the black bit in Point.
    if (colour != kBlack && colour != kWhite) m_dots.Coloured.insert(keyOf(x, y), colour);
    else if (!m_dots.Coloured.isEmpty()) m_dots.Coloured.remove(keyOf(x, y));
    changed();
}

void ShownImage::Cls() {
    m_dots.Black = DotBits(PixelWidth(), PixelHeight());
    // An empty plane, unlike none, counts no dot as drawn, so the whole image shows the
    // background.
    m_dots.Drawn = DotBits(PixelWidth(), PixelHeight());
    m_dots.Coloured.clear();
    changed();
}

void ShownImage::SetPixelSize(int width, int height) {
    if (width == PixelWidth() && height == PixelHeight()) return;
    // Dots that a larger image adds show the background.
    if (!m_dots.Drawn && (width > PixelWidth() || height > PixelHeight())) {
        // Made at the old size and filled before Black is resized, since PixelWidth reads Black.
        // Resizing the plane then leaves just the added dots undrawn.
        m_dots.Drawn = DotBits(PixelWidth(), PixelHeight());
        m_dots.Drawn->Fill(true);
    }
    m_dots.Black = m_dots.Black.Resized(width, height);
    if (m_dots.Drawn) m_dots.Drawn = m_dots.Drawn->Resized(width, height);
    for (auto dot = m_dots.Coloured.begin(); dot != m_dots.Coloured.end();) {
        // Black already has its new size, so contains drops the colours that a smaller image cut
        // off.
        if (contains(int(dot.key() & 0xFFFFFFFF), int(dot.key() >> 32))) ++dot;
        else dot = m_dots.Coloured.erase(dot);
    }
    changed();
}

void ShownImage::SetBackground(qint32 packed) {
    if (packed == m_background) return;
    m_background = packed;
    changed();
}

void ShownImage::changed() {
    // Set before the listener runs, which may ask for Painted at once.
    m_paintedStale = true;
    if (m_changed) m_changed();
}

void ShownImage::DrawHexRows(const QString& hex, qint16 bytesPerRow) {
    Q_ASSERT(bytesPerRow >= 1);
    const qsizetype step = 2 * qsizetype(bytesPerRow);
    const qint32 width = PixelWidth();
    const bool plane = m_dots.Drawn.has_value();
    const QChar* const digits = hex.constData();
    for (qint32 y = 0; y < PixelHeight() && y * step < hex.size(); ++y) {
        quint8* const black = m_dots.Black.RowBytes(y).data();
        quint8* const drawnDots = plane ? m_dots.Drawn->RowBytes(y).data() : nullptr;
        // The least of the digits left in the text, those of a text row and those the width needs:
        // a width of 10 needs 3. Dots past a short text stay as they were.
        const qsizetype count = qMin<qsizetype>(hex.size() - y * step, qMin(step, (width + 3) / 4));
        int nibble = 0;
        for (qsizetype digit = 0; digit < count; ++digit) {
            nibble = Functions::NibbleOf(digits[y * step + digit], nibble);
            const qint32 x = qint32(4 * digit);
            // Masks out dots past the right edge: at width 10 the digit at x = 8 keeps two dots,
            // mask 3.
            const unsigned inside = x + 4 <= width ? 0xF : (1u << (width - x)) - 1;
            const int shift = x % 8;
            quint8& byte = black[x / 8];
            const unsigned dots = kDotsOfNibble[size_t(nibble)] & inside;
            // The digit's bits are cleared first, so that white dots erase black ones.
            byte = quint8((byte & ~(inside << shift)) | dots << shift);
            if (drawnDots) drawnDots[x / 8] |= quint8(inside << shift);
            if (!m_dots.Coloured.isEmpty())
                for (qint32 dot = x; dot < qMin(x + 4, width); ++dot)
                    m_dots.Coloured.remove(keyOf(dot, y));
        }
    }
    // A full plane is dropped, since none already means that every dot was drawn, and Painted then
    // skips its background pass.
    if (plane && allSet(*m_dots.Drawn)) m_dots.Drawn.reset();
    changed();
}

// Dots of other colours count as white here, because their black bit is clear.
DotBits ShownImage::BlackDots(qint32 width, qint32 height) const {
    DotBits black = m_dots.Black.Resized(width, height);
    // A background of black reads as black dots.
    if (m_background == kBlack && m_dots.Drawn)
        for (qint32 y = 0; y < qMin(height, PixelHeight()); ++y)
            for (qint32 x = 0; x < qMin(width, PixelWidth()); ++x)
                if (!m_dots.Drawn->IsBlackAt(x, y)) black.Set(x, y, true);
    return black;
}

void ShownImage::ShowDots(DotBits dots) { replaceDots(Dots{std::move(dots), std::nullopt, {}}); }

void ShownImage::PutBack(const Dots& dots) { replaceDots(dots); }

void ShownImage::replaceDots(Dots dots) {
    // The current picture is moved out before m_dots is overwritten, with a flag for whether its
    // painting still matches.
    Picture shown{std::move(m_dots), m_background, std::move(m_painted), !m_paintedStale};
    m_dots = std::move(dots);
    // When A gives way to B, A waits in m_before. Putting A back finds equal dots and background,
    // so its painting is used as it is.
    const bool again =
        m_before.current && m_before.background == m_background && m_before.dots == m_dots;
    // Otherwise the picture before is painted over, which spares allocating a new one.
    m_painted = std::move(m_before.painted);
    m_before = std::move(shown);
    m_paintedStale = !again;
    // Not changed(), which would mark a reused painting stale.
    if (m_changed) m_changed();
}

const QImage& ShownImage::Painted() const {
    if (!m_paintedStale) return m_painted;
    const qint32 width = PixelWidth();
    if (m_painted.size() != QSize(width, PixelHeight()))
        m_painted = QImage(width, PixelHeight(), QImage::Format_RGB32);
    const QRgb background = RgbFromPacked(m_background);
    for (qint32 y = 0; y < PixelHeight(); ++y) {
        QRgb* const pixels = reinterpret_cast<QRgb*>(m_painted.scanLine(y));
        const std::span<const quint8> black = m_dots.Black.RowBytes(y);
        // Whole bytes by a copy of known size, which the compiler makes two moves.
        qint32 x = 0;
        for (; x + 8 <= width; x += 8)
            std::memcpy(pixels + x, kPixelsOfByte[black[size_t(x / 8)]].data(), sizeof(QRgb[8]));
        for (; x < width; ++x) pixels[x] = kPixelsOfByte[black[size_t(x / 8)]][size_t(x % 8)];
        if (!m_dots.Drawn) continue;
        // Eight dots a byte: a byte whose dots were all drawn is left as it is.
        const std::span<const quint8> drawnDots = m_dots.Drawn->RowBytes(y);
        for (qint32 first = 0; first < width; first += 8) {
            const quint8 drawn = drawnDots[size_t(first / 8)];
            if (drawn == 0xFF) continue;
            for (qint32 dot = first; dot < qMin(first + 8, width); ++dot)
                if (!(drawn >> (dot % 8) & 1)) pixels[dot] = background;
        }
    }
    // Painted last, over the white that their clear black bits gave.
    for (auto dot = m_dots.Coloured.cbegin(); dot != m_dots.Coloured.cend(); ++dot)
        m_painted.setPixel(int(dot.key() & 0xFFFFFFFF), int(dot.key() >> 32), RgbFromPacked(*dot));
    m_paintedStale = false;
    return m_painted;
}
