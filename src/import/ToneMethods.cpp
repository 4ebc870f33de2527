#include "import/ToneMethods.h"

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

// A share of a pixel's error, carried to the pixel dx across and dy down.
struct ErrorShare {
    int dx;
    int dy;
    double weight;
};

// Error diffusion: each pixel's value, its Y with the error carried to it, turns black below
// 128, and the difference from its new value is shared out to pixels not yet visited; shares
// that would leave the picture are dropped. Only the current row and the two below it are kept,
// each starting from its Y, so the errors add to a value in the order the pixels are visited.
template <size_t shareCount>
DotBits diffused(const Luminance& tones, const std::array<ErrorShare, shareCount>& shares) {
    constexpr int rowsKept = 3;
    const qint32 width = tones.Width;
    const qint32 height = tones.Height;
    std::vector<double> values(size_t(width) * rowsKept);
    const auto rowOfValues = [&](qint32 y) { return values.data() + size_t(y % rowsKept) * width; };
    const auto startRow = [&](qint32 y) {
        if (y < height) std::copy_n(&tones.Values[size_t(y) * width], width, rowOfValues(y));
    };
    startRow(0);
    startRow(1);
    DotBits dots(width, height);
    for (qint32 y = 0; y < height; ++y) {
        startRow(y + 2);
        const double* const row = rowOfValues(y);
        for (qint32 x = 0; x < width; ++x) {
            const bool black = row[x] < 128;
            dots.SetIfBlack(x, y, black);
            const double error = row[x] - (black ? 0 : kWhiteTone);
            for (const ErrorShare& share : shares) {
                const qint32 toX = x + share.dx;
                if (toX < 0 || toX >= width || y + share.dy >= height) continue;
                rowOfValues(y + share.dy)[toX] += error * share.weight;
            }
        }
    }
    return dots;
}

DotBits floydSteinberg(const Luminance& tones) {
    static constexpr std::array<ErrorShare, 4> shares = {{
        {1, 0, 7.0 / 16},
        {-1, 1, 3.0 / 16},
        {0, 1, 5.0 / 16},
        {1, 1, 1.0 / 16},
    }};
    return diffused(tones, shares);
}

// A quarter of the error goes nowhere, which keeps highlights and shadows clean.
DotBits atkinson(const Luminance& tones) {
    static constexpr std::array<ErrorShare, 6> shares = {{
        {1, 0, 1.0 / 8},
        {2, 0, 1.0 / 8},
        {-1, 1, 1.0 / 8},
        {0, 1, 1.0 / 8},
        {1, 1, 1.0 / 8},
        {0, 2, 1.0 / 8},
    }};
    return diffused(tones, shares);
}

}  // namespace

Luminance Luminance::Of(const QImage& picture) {
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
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
