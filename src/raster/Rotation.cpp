#include "raster/Rotation.h"

#include "document/VarGlobais.h"
#include "forms/Forms.h"
#include "forms/MainWindowLink.h"
#include "raster/DotBits.h"
#include "raster/NewImage.h"

namespace {

enum class Turn { Left, Right };

// Each old column becomes one new row: turning left, the rightmost column is the top row, read
// from the top; turning right, the leftmost column is, read from the bottom.
QString turnedRows(Turn turn, const DotBits& dots) {
    if (turn == Turn::Left)
        return dots.Transposed(DotBits::Rows::TopDown).Hex(DotBits::Rows::BottomUp);
    return dots.Transposed(DotBits::Rows::BottomUp).Hex(DotBits::Rows::TopDown);
}

void turnImage(Turn turn) {
    const Forms::BusyCursor busy(MainWindowLink::Widget());
    const qint32 width = qint32(VarGlobais::ImageWidth);
    const qint32 height = VarGlobais::ImageHeight;
    // A turned image without rows or columns would have no bytes per row.
    if (width <= 0 || height <= 0) return;
    const DotBits dots = DotBits::Read(MainWindowLink::GraphArea(), width, height);
    StoreNewImage(turnedRows(turn, dots), PaddedRowWidth(height), width);
    VarGlobais::Modified = 1;
    MainWindowLink::ShowChangedDocument();
}

}  // namespace

namespace Functions {

void RotateLeft() { turnImage(Turn::Left); }

void RotateRight() { turnImage(Turn::Right); }

}  // namespace Functions
