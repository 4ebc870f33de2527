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

// The first row, counted from the given end, that holds a black dot.
template <typename IsBlackAt>
std::optional<qint32> firstBlackRow(qint32 width, qint32 height, From from, IsBlackAt isBlackAt) {
    for (qint32 counted = 0; counted < height; ++counted) {
        const qint32 y = from == From::Start ? counted : height - 1 - counted;
        for (qint32 x = 0; x < width; ++x)
            if (isBlackAt(x, y)) return y;
    }
    return std::nullopt;
}

// The first column, counted from the given end, that holds a black dot. Down a column the
// pixels lie a row apart, so a band of columns is first looked at row by row, and only the band
// that holds a black dot column by column.
template <typename IsBlackAt>
std::optional<qint32> firstBlackColumn(qint32 width, qint32 height, From from,
                                       IsBlackAt isBlackAt) {
    constexpr qint32 kBand = 64;
    const qint32 step = from == From::Start ? 1 : -1;
    const qint32 edge = from == From::Start ? 0 : width - 1;
    for (qint32 first = 0; first < width; first += kBand) {
        const qint32 bandWidth = qMin(kBand, width - first);
        const qint32 start = edge + step * first;
        bool holdsBlack = false;
        for (qint32 y = 0; y < height; ++y)
            for (qint32 i = 0, x = start; i < bandWidth; ++i, x += step)
                holdsBlack |= isBlackAt(x, y);
        if (!holdsBlack) continue;
        for (qint32 i = 0, x = start; i < bandWidth; ++i, x += step)
            for (qint32 y = 0; y < height; ++y)
                if (isBlackAt(x, y)) return x;
    }
    return std::nullopt;
}

// Empty when the image has no black dot.
template <typename IsBlackAt>
std::optional<BlackBounds> findBlackBounds(IsBlackAt isBlackAt, qint32 width, qint32 height) {
    const std::optional<qint32> left = firstBlackColumn(width, height, From::Start, isBlackAt);
    if (!left) return std::nullopt;
    return BlackBounds{*left, *firstBlackColumn(width, height, From::End, isBlackAt),
                       *firstBlackRow(width, height, From::Start, isBlackAt),
                       *firstBlackRow(width, height, From::End, isBlackAt)};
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
