#include "raster/Rotation.h"

#include "document/DocumentView.h"
#include "document/VarGlobais.h"
#include "raster/DocumentEdit.h"
#include "raster/DotBits.h"
#include "raster/ShownImage.h"

namespace {

enum class Turn { Left, Right };

// Each old column becomes one new row: turning left, the rightmost column is the top row, read
// from the top; turning right, the leftmost column is, read from the bottom.
DotBits turnedDots(Turn turn, const DotBits& dots) {
    if (turn == Turn::Left) return dots.Transposed(DotBits::Rows::TopDown).RowsReversed();
    return dots.Transposed(DotBits::Rows::BottomUp);
}

void turnImage(Turn turn) {
    const DocumentView::Busy busy;
    const qint32 width = qint32(VarGlobais::ImageWidth);
    const qint32 height = VarGlobais::ImageHeight;
    // A turned image without rows or columns would have no bytes per row.
    if (width <= 0 || height <= 0) return;
    ShownState before = ShownState::Take();
    ShownState after =
        before.WithImage(turnedDots(turn, ShownImage::Document().BlackDots(width, height)));
    Functions::CommitEdit(turn == Turn::Left ? QStringLiteral("Rotate Left")
                                             : QStringLiteral("Rotate Right"),
                          std::move(before), std::move(after));
}

}  // namespace

namespace Functions {

void RotateLeft() { turnImage(Turn::Left); }

void RotateRight() { turnImage(Turn::Right); }

}  // namespace Functions
