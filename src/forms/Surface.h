#pragma once

#include <QRgb>
#include <QtEndian>
#include <QtGlobal>

#include <optional>
#include <span>

// Packed colours: blue x 65536 + green x 256 + red.
constexpr qint32 kBlack = 0;
constexpr qint32 kWhite = 16777215;
// What a surface reads outside itself: never black.
constexpr qint32 kOutside = -1;

// A pixel read back is a black dot only when it is exactly black.
constexpr bool IsBlackDot(qint32 colour) { return colour == kBlack; }

// A pixel (0xffRRGGBB) read back as a black dot.
constexpr bool IsBlackPixel(QRgb pixel) { return (pixel & 0xFFFFFFu) == 0; }

// A QRgb (0xAARRGGBB) and a packed colour (0x00BBGGRR) hold their three bytes in opposite orders.
constexpr qint32 PackedFromRgb(QRgb rgb) { return qint32(qbswap(quint32(rgb)) >> 8); }
constexpr QRgb RgbFromPacked(qint32 packed) {
    return qbswap(quint32(packed)) >> 8 | 0xFF000000u;
}

// Lent pixels are the surface's own pixel memory, read in place without a copy: 0xffRRGGBB,
// rows stride apart.
struct LentPixels {
    const QRgb* Pixels;
    qsizetype Width;
    qsizetype Height;
    qsizetype Stride;
};

// A picture addressed in pixels, (0, 0) at the top left.
class Surface {
public:
    virtual ~Surface() = default;
    // The packed colour at (x, y); outside the surface a value other than 0.
    virtual qint32 Point(double x, double y) const = 0;
    virtual void PSet(int x, int y, qint32 colour) = 0;
    // Discards all drawing, leaving the background and the loaded picture.
    virtual void Cls() = 0;
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;

    // Point and PSet for the walks over every dot: straight to the pixels when the surface
    // lends them, through Point and PSet otherwise.
    qint32 PointAt(double x, double y) const { return m_pixels ? lentPoint(x, y) : Point(x, y); }
    void PSetAt(int x, int y, qint32 colour) {
        if (m_writable && m_changeNoted && contains(x, y))
            m_pixels[y * m_stride + x] = RgbFromPacked(colour);
        else
            firstOrOutsidePSetAt(x, y, colour);
    }

    // The pixels for reading straight, when the surface lends them.
    std::optional<LentPixels> Lent() const {
        if (!m_pixels) return std::nullopt;
        return LentPixels{m_pixels, m_width, m_height, m_stride};
    }
    // Row y of the pixels, to set straight as PSetAt would set them; empty when the surface lends
    // no pixels for writing or the row is outside it.
    std::span<QRgb> RowToSet(int y) {
        if (!m_pixels || y < 0 || y >= m_height) return {};
        if (!m_writable) MakePixelsWritable();
        if (!m_writable) return {};
        if (!m_changeNoted) noteChange();
        return {m_pixels + y * m_stride, size_t(m_width)};
    }

protected:
    // A fractional position reads the pixel that holds it.
    qint32 lentPoint(double x, double y) const {
        if (!(x >= 0 && y >= 0 && x < m_right && y < m_bottom)) return kOutside;
        // Both are at least 0 here, where truncating is taking the floor.
        return PackedFromRgb(m_pixels[qsizetype(y) * m_stride + qsizetype(x)]);
    }
    // Lends the pixels (0xffRRGGBB, rows stride apart) to PointAt, and to PSetAt when writable;
    // null takes them back.
    void LendPixels(QRgb* pixels, int width, int height, qsizetype stride, bool writable) {
        m_pixels = pixels;
        m_width = width;
        m_height = height;
        m_right = width;
        m_bottom = height;
        m_stride = stride;
        m_writable = pixels && writable;
    }
    // Asked to lend the pixels for writing, which a surface may refuse.
    virtual void MakePixelsWritable() {}
    // Told once after the first PSetAt since the last ChangeShown.
    virtual void PixelsChanged() {}
    void ChangeShown() { m_changeNoted = false; }

private:
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // The same as PSetAt, for the dots that are not simply written: before the pixels are lent
    // for writing, the first since the change was last shown, and those outside.
    Q_NEVER_INLINE void firstOrOutsidePSetAt(int x, int y, qint32 colour) {
        if (!m_writable) return PSet(x, y, colour);
        if (!contains(x, y)) return;
        m_pixels[y * m_stride + x] = RgbFromPacked(colour);
        if (!m_changeNoted) noteChange();
    }
    void noteChange() {
        m_changeNoted = true;
        PixelsChanged();
    }

    // None of these is of the pixels' type, so a write to a pixel leaves them in registers.
    QRgb* m_pixels = nullptr;
    qsizetype m_width = 0;
    qsizetype m_height = 0;
    double m_right = 0;  // the width and the height, as Point compares them
    double m_bottom = 0;
    qsizetype m_stride = 0;
    bool m_writable = false;
    bool m_changeNoted = false;
};
