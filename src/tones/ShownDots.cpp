/*
 * Overwrites pixels of the shown picture in place, with dots or with an earlier copy. Both ways
 * stop at the smaller width and height, so pixels beyond the source keep their colour.
 */
#include "tones/ShownDots.h"

#include "raster/DotBits.h"
#include "raster/ShownPicture.h"

#include <QImage>

#include <algorithm>

namespace {

constexpr QRgb kBlackPixel = 0xFF000000u;
constexpr QRgb kWhitePixel = 0xFFFFFFFFu;

}  // namespace

void ShowDots(ShownPicture& picture, const DotBits& dots) {
    const qint32 width = qMin(dots.Width(), qint32(picture.PixelWidth()));
    const qint32 height = dots.Height();
    picture.EditRows([&](int y, std::span<QRgb> row) {
        if (y >= height) return;
        for (qint32 x = 0; x < width; ++x)
            row[size_t(x)] = dots.IsBlackAt(x, y) ? kBlackPixel : kWhitePixel;
    });
}

void PutBackPixels(ShownPicture& picture, const QImage& pixels) {
    // RGB32 holds each pixel as one QRgb, which the copy of whole scan lines below relies on.
    const QImage source = pixels.convertToFormat(QImage::Format_RGB32);
    const int width = qMin(source.width(), picture.PixelWidth());
    picture.EditRows([&](int y, std::span<QRgb> row) {
        if (y >= source.height()) return;
        std::copy_n(reinterpret_cast<const QRgb*>(source.constScanLine(y)), width, row.begin());
    });
}
