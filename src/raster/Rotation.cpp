#include "raster/Rotation.h"

#include "app/Forms.h"
#include "app/MainWindowLink.h"
#include "document/Document.h"
#include "document/VarGlobais.h"
#include "raster/NewImage.h"
#include "raster/RowPacker.h"
#include "raster/Surface.h"

#include <vector>

namespace {

enum class Turn { Left, Right };

// Whether each dot of the image is black, one column after another. The turns read the
// columns from end to end, and down a column the pixels lie a whole row apart: lent pixels are
// gathered a square of them at a time, which stays in the cache.
std::vector<quint8> blackByColumn(const Surface& surface, qint32 width, qint32 height) {
    std::vector<quint8> dots(size_t(width) * size_t(height));
    const auto column = [&](qint32 x) { return dots.data() + size_t(x) * size_t(height); };
    const std::optional<LentPixels> lent = surface.Lent();
    if (!lent) {
        for (qint32 x = 0; x < width; ++x)
            for (qint32 y = 0; y < height; ++y) column(x)[y] = IsBlackDot(surface.Point(x, y));
        return dots;
    }
    // Dots beyond the pixels stay white.
    const qint32 shownWidth = qint32(qMin<qsizetype>(width, lent->Width));
    const qint32 shownHeight = qint32(qMin<qsizetype>(height, lent->Height));
    constexpr qint32 kSquare = 64;
    for (qint32 top = 0; top < shownHeight; top += kSquare)
        for (qint32 left = 0; left < shownWidth; left += kSquare)
            for (qint32 x = left; x < qMin(left + kSquare, shownWidth); ++x) {
                const QRgb* pixel = lent->Pixels + top * lent->Stride + x;
                const qint32 bottom = qMin(top + kSquare, shownHeight);
                for (qint32 y = top; y < bottom; ++y, pixel += lent->Stride)
                    column(x)[y] = IsBlackPixel(*pixel);
            }
    return dots;
}

// Each old column becomes one new row of `height` dots: turning left, the rightmost column is
// the top row, read from the top; turning right, the leftmost column is, read from the bottom.
QString turnedRows(Turn turn, const std::vector<quint8>& columns, qint32 width, qint32 height) {
    const auto at = [&](qint32 x, qint32 y) {
        return columns[size_t(x) * size_t(height) + size_t(y)];
    };
    if (turn == Turn::Left)
        return PackRows(width, height,
                        [&](qint32 row, qint32 column) { return at(width - 1 - row, column); });
    return PackRows(width, height,
                    [&](qint32 row, qint32 column) { return at(row, height - 1 - column); });
}

void turnImage(Turn turn) {
    const Forms::BusyCursor busy(MainWindowLink::Widget());
    const qint32 width = qint32(VarGlobais::ImageWidth);
    const qint32 height = VarGlobais::ImageHeight;
    // A turned image without rows or columns would have no bytes per row.
    if (width <= 0 || height <= 0) return;
    const std::vector<quint8> columns = blackByColumn(MainWindowLink::GraphArea(), width, height);
    StoreNewImage(turnedRows(turn, columns, width, height), PaddedRowWidth(height), width);
    Functions::ShowChangedDocument();
}

}  // namespace

namespace Functions {

void RotateLeft() { turnImage(Turn::Left); }

void RotateRight() { turnImage(Turn::Right); }

}  // namespace Functions
