#include "tones/ToneMethods.h"

#include <QImage>

#include <algorithm>
#include <array>

namespace {

constexpr int kWhiteTone = 255;

quint8 toneOf(QRgb pixel) {
    if (qAlpha(pixel) < 128) return kWhiteTone;
    return quint8((299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel)) / 1000);
}

DotBits threshold(const Luminance& tones, int level) {
    DotBits dots(tones.Width, tones.Height);
    for (qint32 y = 0; y < tones.Height; ++y)
        for (qint32 x = 0; x < tones.Width; ++x) dots.SetIfBlack(x, y, tones.At(x, y) < level);
    return dots;
}

// Black where Y lies below (M + 0.5) x 16 of the pixel's place in the 4 x 4 Bayer matrix M.
DotBits ordered(const Luminance& tones) {
    static constexpr std::array<std::array<int, 4>, 4> bayer = {{
        {0, 8, 2, 10},
        {12, 4, 14, 6},
        {3, 11, 1, 9},
        {15, 7, 13, 5},
    }};
    DotBits dots(tones.Width, tones.Height);
    for (qint32 y = 0; y < tones.Height; ++y)
        for (qint32 x = 0; x < tones.Width; ++x)
            dots.SetIfBlack(x, y, tones.At(x, y) < bayer[y % 4][x % 4] * 16 + 8);
    return dots;
}

// The rows of error diffusion's values, each starting from its Y: the current row, the next
// and the one after. Shares that would leave the picture fall into columns beside it or into
// rows below it, and are never read.
struct DiffusionRows {
    const double* current;
    double* next;
    double* afterNext;
};

// The pixel's new value, black below 128, and its error: the difference from that value.
struct Quantised {
    bool black;
    double error;
};

inline Quantised quantised(double value) {
    const bool black = value < 128;
    return {black, value - (black ? 0 : kWhiteTone)};
}

// Error diffusion row by row from the top; diffuseRow walks one row, left to right. The shares
// to the row being walked are carried in registers, and every share is added to a value in
// the order the pixels are visited.
template <typename DiffuseRow>
DotBits diffused(const Luminance& tones, DiffuseRow diffuseRow) {
    constexpr int rowsKept = 3;
    constexpr qint32 margin = 2;
    const qint32 width = tones.Width;
    const qint32 height = tones.Height;
    const size_t stride = size_t(width) + 2 * margin;
    std::vector<double> values(stride * rowsKept);
    const auto rowOfValues = [&](qint32 y) {
        return values.data() + size_t(y % rowsKept) * stride + margin;
    };
    const auto startRow = [&](qint32 y) {
        if (y < height) std::copy_n(&tones.Values[size_t(y) * width], width, rowOfValues(y));
    };
    startRow(0);
    startRow(1);
    DotBits dots(width, height);
    for (qint32 y = 0; y < height; ++y) {
        startRow(y + 2);
        diffuseRow(DiffusionRows{rowOfValues(y), rowOfValues(y + 1), rowOfValues(y + 2)}, width,
                   [&dots, y](qint32 x, bool black) { dots.SetIfBlack(x, y, black); });
    }
    return dots;
}

DotBits floydSteinberg(const Luminance& tones) {
    return diffused(tones, [](const DiffusionRows& rows, qint32 width, auto setDot) {
        double carried = 0;  // 7/16 of the error of the pixel on the left
        for (qint32 x = 0; x < width; ++x) {
            const Quantised pixel = quantised(rows.current[x] + carried);
            setDot(x, pixel.black);
            carried = pixel.error * (7.0 / 16);
            rows.next[x - 1] += pixel.error * (3.0 / 16);
            rows.next[x] += pixel.error * (5.0 / 16);
            rows.next[x + 1] += pixel.error * (1.0 / 16);
        }
    });
}

// An eighth of the error to each of six pixels; the remaining quarter goes nowhere, which
// keeps highlights and shadows clean.
DotBits atkinson(const Luminance& tones) {
    return diffused(tones, [](const DiffusionRows& rows, qint32 width, auto setDot) {
        double here = rows.current[0];   // with the shares of the two pixels on its left
        double ahead = rows.current[1];  // with the share of the pixel before this one
        for (qint32 x = 0; x < width; ++x) {
            const Quantised pixel = quantised(here);
            setDot(x, pixel.black);
            const double eighth = pixel.error * (1.0 / 8);
            here = ahead + eighth;
            ahead = rows.current[x + 2] + eighth;
            rows.next[x - 1] += eighth;
            rows.next[x] += eighth;
            rows.next[x + 1] += eighth;
            rows.afterNext[x] += eighth;
        }
    });
}

}  // namespace

Luminance Luminance::Of(const QImage& picture) {
    // Opaque 0xffRRGGBB pixels, as a JPEG or a bitmap loads, are read as they are.
    const QImage pixels = picture.format() == QImage::Format_RGB32
                              ? picture
                              : picture.convertToFormat(QImage::Format_ARGB32);
    Luminance tones{pixels.width(), pixels.height(), {}};
    tones.Values.resize(size_t(tones.Width) * size_t(tones.Height));
    auto value = tones.Values.begin();
    for (qint32 y = 0; y < tones.Height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        value = std::transform(row, row + tones.Width, value, toneOf);
    }
    return tones;
}

DotBits ToneDots(const QImage& picture, ToneMethod method, int level) {
    return ToneDots(Luminance::Of(picture), method, level);
}

DotBits ToneDots(const Luminance& tones, ToneMethod method, int level) {
    switch (method) {
    case ToneMethod::Threshold:
        return threshold(tones, level);
    case ToneMethod::FloydSteinberg:
        return floydSteinberg(tones);
    case ToneMethod::Atkinson:
        return atkinson(tones);
    case ToneMethod::Ordered:
        return ordered(tones);
    }
    Q_UNREACHABLE();
    return DotBits(0, 0);
}

DotBits Inverted(const DotBits& dots) {
    DotBits turned(dots.Width(), dots.Height());
    for (qint32 y = 0; y < dots.Height(); ++y)
        for (qint32 x = 0; x < dots.Width(); ++x) turned.SetIfBlack(x, y, !dots.IsBlackAt(x, y));
    return turned;
}
