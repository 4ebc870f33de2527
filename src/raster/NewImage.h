#pragma once

#include <QString>

class Surface;

// Whether the pixel at (x, y) is a black dot; pixels outside the surface are white.
bool IsBlackAt(const Surface& surface, qint32 x, qint32 y);

// Makes packed rows, each paddedWidth dots wide, the document's image and marks it modified.
// The caller shows the changed document afterwards.
void StoreNewImage(const QString& hex, qint32 paddedWidth, qint32 rowCount);
