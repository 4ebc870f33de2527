/*
 * Writes dots or saved pixels over a surface, where the two overlap. Both functions fill the row
 * the surface hands out, and fall back to PSetAt pixel by pixel when that row is empty.
 */
#include "import/ShownDots.h"

#include "forms/Surface.h"
#include "raster/DotBits.h"

#include <QImage>

#include <algorithm>

namespace {

constexpr QRgb kBlackPixel = 0xFF000000u;
constexpr QRgb kWhitePixel = 0xFFFFFFFFu;

}  // namespace

void ShowDots(Surface& surface, const DotBits& dots) {
    // The smaller size bounds the loops: dots 100 wide on a surface 80 wide set x from 0 to 79.
    const qint32 width = qMin(dots.Width(), qint32(surface.PixelWidth()));
    const qint32 height = qMin(dots.Height(), qint32(surface.PixelHeight()));
    for (qint32 y = 0; y < height; ++y) {
        const std::span<QRgb> row = surface.RowToSet(y);
        for (qint32 x = 0; x < width; ++x) {
            const bool black = dots.IsBlackAt(x, y);
            if (row.empty())
                surface.PSetAt(x, y, black ? kBlack : kWhite);
            else
                row[size_t(x)] = black ? kBlackPixel : kWhitePixel;
        }
    }
}

void PutBackPixels(Surface& surface, const QImage& pixels) {
    // RGB32 holds a pixel as one QRgb, which the cast of the scan lines below relies on.
    const QImage source = pixels.convertToFormat(QImage::Format_RGB32);
    const int width = qMin(source.width(), surface.PixelWidth());
    const int height = qMin(source.height(), surface.PixelHeight());
    for (int y = 0; y < height; ++y) {
        const auto* sourceRow = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        const std::span<QRgb> row = surface.RowToSet(y);
        if (!row.empty()) {
            std::copy_n(sourceRow, width, row.begin());
            continue;
        }
        for (int x = 0; x < width; ++x) surface.PSetAt(x, y, PackedFromRgb(sourceRow[x]));
    }
}
