#pragma once

#include <QtGlobal>

// Packed colours: blue x 65536 + green x 256 + red.
constexpr qint32 kBlack = 0;
constexpr qint32 kWhite = 16777215;

// A pixel read back is a black dot only when it is exactly black.
constexpr bool IsBlackDot(qint32 colour) { return colour == kBlack; }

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
