#include "raster/AutoCrop.h"

#include "app/Forms.h"
#include "app/MainWindowLink.h"
#include "document/Document.h"
#include "document/VarGlobais.h"
#include "raster/BlackDots.h"
#include "raster/NewImage.h"
#include "raster/RowPacker.h"
#include "raster/Surface.h"

#include <optional>

namespace {

enum class From { Start, End };

struct BlackBounds {
    qint32 left;
    qint32 right;
    qint32 top;
    qint32 bottom;
};

// The first line, counted from the given end, that holds a black dot; blackAt(line, along).
template <typename BlackAt>
std::optional<qint32> firstBlackLine(qint32 lineCount, qint32 lineLength, From from,
                                     BlackAt blackAt) {
    for (qint32 counted = 0; counted < lineCount; ++counted) {
        const qint32 line = from == From::Start ? counted : lineCount - 1 - counted;
        for (qint32 along = 0; along < lineLength; ++along)
            if (blackAt(line, along)) return line;
    }
    return std::nullopt;
}

// Empty when the image has no black dot.
template <typename IsBlackAt>
std::optional<BlackBounds> findBlackBounds(IsBlackAt isBlackAt, qint32 width, qint32 height) {
    const auto inColumn = [&](qint32 x, qint32 y) { return isBlackAt(x, y); };
    const auto inRow = [&](qint32 y, qint32 x) { return isBlackAt(x, y); };
    const std::optional<qint32> left = firstBlackLine(width, height, From::Start, inColumn);
    if (!left) return std::nullopt;
    return BlackBounds{*left, *firstBlackLine(width, height, From::End, inColumn),
                       *firstBlackLine(height, width, From::Start, inRow),
                       *firstBlackLine(height, width, From::End, inRow)};
}

bool touchesAllEdges(const BlackBounds& bounds, qint32 width, qint32 height) {
    return bounds.left == 0 && bounds.top == 0 && bounds.right == width - 1 &&
           bounds.bottom == height - 1;
}

template <typename IsBlackAt>
void cropTo(IsBlackAt isBlackAt, const BlackBounds& bounds) {
    const qint32 cropWidth = bounds.right - bounds.left + 1;
    const qint32 cropHeight = bounds.bottom - bounds.top + 1;
    const QString hex = PackRows(cropHeight, cropWidth, [&](qint32 row, qint32 column) {
        return isBlackAt(bounds.left + column, bounds.top + row);
    });
    StoreNewImage(hex, PaddedRowWidth(cropWidth), cropHeight);
    Functions::ShowChangedDocument();
}

template <typename IsBlackAt>
void cropImage(IsBlackAt isBlackAt, qint32 width, qint32 height) {
    const QString title = QStringLiteral("Automatic Crop");
    const std::optional<BlackBounds> bounds = findBlackBounds(isBlackAt, width, height);
    if (!bounds)
        Forms::MsgBox(QStringLiteral("This is an empty image."), Forms::StyleCritical, title);
    else if (touchesAllEdges(*bounds, width, height))
        Forms::MsgBox(QStringLiteral("No need to Automatic Crop."), Forms::StyleCritical, title);
    else
        cropTo(isBlackAt, *bounds);
}

}  // namespace

namespace Functions {

void AutoCrop() {
    const Forms::BusyCursor busy(MainWindowLink::Widget());
    const qint32 width = qint32(VarGlobais::ImageWidth);
    const qint32 height = VarGlobais::ImageHeight;
    WithBlackTest(MainWindowLink::GraphArea(),
                  [&](auto isBlackAt) { cropImage(isBlackAt, width, height); });
}

}  // namespace Functions
