#pragma once

class DotBits;
class QImage;
class ShownPicture;

// Sets each pixel of the picture that a dot covers to exactly black or white.
void ShowDots(ShownPicture& picture, const DotBits& dots);

// Sets the pixels of the picture back to those of a copy taken of it earlier.
void PutBackPixels(ShownPicture& picture, const QImage& pixels);
