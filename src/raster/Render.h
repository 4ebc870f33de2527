#pragma once

#include <QString>

class Surface;

// Draws hex rows of 2 x bytesPerRow digits onto a surface, top to bottom, each dot set.
void DrawHexRows(Surface& surface, const QString& hex, qint16 bytesPerRow);

namespace Functions {
void RenderImage();
}
