#pragma once

class DotBits;
class QImage;
class Surface;

// Sets each pixel of the surface that a dot covers to exactly black or white.
void ShowDots(Surface& surface, const DotBits& dots);

// Sets the pixels of the surface back to those of a copy taken of it earlier.
void PutBackPixels(Surface& surface, const QImage& pixels);
