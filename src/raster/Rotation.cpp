#include "raster/Rotation.h"

#include "app/Forms.h"
#include "app/MainWindowLink.h"
#include "document/Document.h"
#include "document/VarGlobais.h"
#include "raster/BlackDots.h"
#include "raster/NewImage.h"
#include "raster/RowPacker.h"
#include "raster/Surface.h"

namespace {

enum class Turn { Left, Right };

// Each old column becomes one new row of `height` dots: turning left, the rightmost column is
// the top row, read from the top; turning right, the leftmost column is, read from the bottom.
void turnImage(Turn turn) {
    const Forms::BusyCursor busy(MainWindowLink::Widget());
    const qint32 width = qint32(VarGlobais::ImageWidth);
    const qint32 height = VarGlobais::ImageHeight;
    // A turned image without rows or columns would have no bytes per row.
    if (width <= 0 || height <= 0) return;
    const Surface& graphArea = MainWindowLink::GraphArea();
    const QString hex = WithBlackTest(graphArea, [&](auto isBlackAt) {
        return turn == Turn::Left ? PackRows(width, height, [&](qint32 row, qint32 column) {
            return isBlackAt(width - 1 - row, column);
        })
                                  : PackRows(width, height, [&](qint32 row, qint32 column) {
            return isBlackAt(row, height - 1 - column);
        });
    });
    StoreNewImage(hex, RowPacker(height).PaddedWidth(), width);
    Functions::ShowChangedDocument();
}

}  // namespace

namespace Functions {

void RotateLeft() { turnImage(Turn::Left); }

void RotateRight() { turnImage(Turn::Right); }

}  // namespace Functions
