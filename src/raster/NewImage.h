#pragma once

#include "raster/Surface.h"

#include <QString>

// Whether the pixel at (x, y) is a black dot; pixels outside the surface are white.
inline bool IsBlackAt(const Surface& surface, qint32 x, qint32 y) {
    return IsBlackDot(surface.PointAt(x, y));
}

// Makes packed rows, each paddedWidth dots wide, the document's image and marks it modified.
// The caller shows the changed document afterwards.
void StoreNewImage(const QString& hex, qint32 paddedWidth, qint32 rowCount);
