#include "raster/Rotation.h"

#include "app/Forms.h"
#include "app/MainWindowLink.h"
#include "document/Document.h"
#include "document/VarGlobais.h"
#include "raster/BlackDots.h"
#include "raster/NewImage.h"
#include "raster/RowPacker.h"
#include "raster/Surface.h"

#include <vector>

namespace {

enum class Turn { Left, Right };

// Whether each dot of the image is black, one column after another. The turns read the
// columns from end to end, and down a column the pixels lie a whole row apart: they are
// gathered here a square of dots at a time, which stays in the cache.
template <typename IsBlackAt>
std::vector<quint8> blackByColumn(IsBlackAt isBlackAt, qint32 width, qint32 height) {
    constexpr qint32 kSquare = 64;
    std::vector<quint8> dots(size_t(width) * size_t(height));
    for (qint32 top = 0; top < height; top += kSquare)
        for (qint32 left = 0; left < width; left += kSquare)
            for (qint32 y = top; y < qMin(top + kSquare, height); ++y)
                for (qint32 x = left; x < qMin(left + kSquare, width); ++x)
                    dots[size_t(x) * size_t(height) + size_t(y)] = isBlackAt(x, y);
    return dots;
}

// Each old column becomes one new row of `height` dots: turning left, the rightmost column is
// the top row, read from the top; turning right, the leftmost column is, read from the bottom.
QString turnedRows(Turn turn, const std::vector<quint8>& columns, qint32 width, qint32 height) {
    const auto at = [&](qint32 x, qint32 y) { return columns[size_t(x) * size_t(height) + size_t(y)]; };
    if (turn == Turn::Left)
        return PackRows(width, height, [&](qint32 row, qint32 column) { return at(width - 1 - row, column); });
    return PackRows(width, height, [&](qint32 row, qint32 column) { return at(row, height - 1 - column); });
}

void turnImage(Turn turn) {
    const Forms::BusyCursor busy(MainWindowLink::Widget());
    const qint32 width = qint32(VarGlobais::ImageWidth);
    const qint32 height = VarGlobais::ImageHeight;
    // A turned image without rows or columns would have no bytes per row.
    if (width <= 0 || height <= 0) return;
    const std::vector<quint8> columns = WithBlackTest(MainWindowLink::GraphArea(), [&](auto isBlackAt) {
        return blackByColumn(isBlackAt, width, height);
    });
    StoreNewImage(turnedRows(turn, columns, width, height), PaddedRowWidth(height), width);
    Functions::ShowChangedDocument();
}

}  // namespace

namespace Functions {

void RotateLeft() { turnImage(Turn::Left); }

void RotateRight() { turnImage(Turn::Right); }

}  // namespace Functions
