#pragma once

#include <QRgb>
#include <QtEndian>
#include <QtGlobal>

// Packed colours: blue x 65536 + green x 256 + red.
constexpr qint32 kBlack = 0;
constexpr qint32 kWhite = 16777215;
// What a surface reads outside itself: never black.
constexpr qint32 kOutside = -1;

// A colour is a black dot only when it is exactly black.
constexpr bool IsBlackDot(qint32 colour) { return colour == kBlack; }

// A pixel (0xffRRGGBB) taken as a black dot.
constexpr bool IsBlackPixel(QRgb pixel) { return (pixel & 0xFFFFFFu) == 0; }

// A QRgb (0xAARRGGBB) and a packed colour (0x00BBGGRR) hold their three bytes in opposite orders.
constexpr qint32 PackedFromRgb(QRgb rgb) { return qint32(qbswap(quint32(rgb)) >> 8); }
constexpr QRgb RgbFromPacked(qint32 packed) {
    return qbswap(quint32(packed)) >> 8 | 0xFF000000u;
}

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
};
