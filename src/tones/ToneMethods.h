#pragma once

#include "raster/DotBits.h"

#include <QtGlobal>

#include <vector>

class QImage;

// The ways of turning a picture's tones into black and white dots.
enum class ToneMethod { Threshold, FloydSteinberg, Atkinson, Ordered };

// The brightness of each pixel, Y = (299 R + 587 G + 114 B) / 1000 truncated, row by row from
// the top; a pixel less than half opaque counts as white (255).
struct Luminance {
    qint32 Width = 0;
    qint32 Height = 0;
    std::vector<quint8> Values;

    static Luminance Of(const QImage& picture);
    quint8 At(qint32 x, qint32 y) const { return Values[size_t(y) * size_t(Width) + size_t(x)]; }
};

// The picture's black and white dots by the method. The threshold makes the dots whose Y is
// below level (0 to 255) black; the other methods do not use the level.
DotBits ToneDots(const QImage& picture, ToneMethod method, int level = 128);
DotBits ToneDots(const Luminance& tones, ToneMethod method, int level = 128);

// Every dot turned the other way.
DotBits Inverted(const DotBits& dots);
