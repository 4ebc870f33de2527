#pragma once

#include "raster/Surface.h"

// Calls walk(isBlackAt), where isBlackAt(x, y) tells whether the pixel at the whole position
// (x, y) is a black dot, pixels outside the surface being white. The walk is made twice over:
// once reading the pixels straight, for surfaces that lend them, and once through Point.
template <typename Walk>
decltype(auto) WithBlackTest(const Surface& surface, Walk&& walk) {
    if (const std::optional<LentPixels> lent = surface.Lent())
        return walk([pixels = *lent](qint32 x, qint32 y) { return pixels.IsBlackAt(x, y); });
    return walk([&surface](qint32 x, qint32 y) { return IsBlackDot(surface.Point(x, y)); });
}
