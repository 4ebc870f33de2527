#include "raster/ResizeImage.h"

#include "document/Numbers.h"
#include "document/VarGlobais.h"
#include "raster/DocumentEdit.h"
#include "raster/DotBits.h"
#include "raster/ShownImage.h"

#include <cmath>
#include <vector>

namespace {

// The column or row of the pixel that Point reads at a position: the whole part of a position
// at or past 0, and -1, where no pixel is, for the rest.
qint32 holdingPixel(double position) {
    return position >= 0 && position < 2147483647.0 ? qint32(position) : -1;
}

// The source column and row of each new one.
struct SourcePlaces {
    std::vector<qint32> Columns;
    std::vector<qint32> Rows;
};

SourcePlaces sourcePlaces(double widthPercent, double heightPercent, qint32 newWidth,
                          qint32 newHeight) {
    const double widthScale = widthPercent / 100;
    const double heightScale = heightPercent / 100;
    // The source column is a single-precision number, fraction and all, before Point takes the
    // pixel that holds it. Both are worked out once for each column and each row, not each dot.
    SourcePlaces places{std::vector<qint32>(size_t(qMax(newWidth, 0))),
                        std::vector<qint32>(size_t(qMax(newHeight, 0)))};
    for (qint32 column = 0; column < newWidth; ++column)
        places.Columns[size_t(column)] = holdingPixel(float(column / widthScale));
    for (qint32 row = 0; row < newHeight; ++row)
        places.Rows[size_t(row)] = holdingPixel(Numbers::RoundHalfEven(row / heightScale));
    return places;
}

}  // namespace

namespace Functions {

NewSize NewSizeFor(double widthPercent, double heightPercent, double imageWidth,
                   double imageHeight) {
    NewSize size;
    size.Width = std::floor(widthPercent * imageWidth / 100);
    size.Height = std::floor(imageHeight * heightPercent / 100);
    size.ValidWidth = widthPercent > 0 && size.Width > 0;
    size.Valid = size.ValidWidth && heightPercent > 0 && size.Height > 0;
    return size;
}

DotBits SampleResized(const DotBits& source, double widthPercent, double heightPercent,
                      qint32 newWidth, qint32 newHeight) {
    const SourcePlaces places = sourcePlaces(widthPercent, heightPercent, newWidth, newHeight);
    return source.Sampled(places.Columns, places.Rows);
}

std::optional<Refusal> NewSizeRefusal(double widthPercent, double heightPercent) {
    const NewSize size =
        NewSizeFor(widthPercent, heightPercent, VarGlobais::ImageWidth, VarGlobais::ImageHeight);
    if (size.Allowed()) return std::nullopt;
    return Refusal{QStringLiteral("The new image size is invalid.\nMaximum size : 600x600 pixels"),
                   Refusal::Critical, QStringLiteral("Resize")};
}

void ResizeImage(double widthPercent, double heightPercent) {
    using namespace VarGlobais;
    const NewSize size = NewSizeFor(widthPercent, heightPercent, ImageWidth, ImageHeight);
    Q_ASSERT(size.Allowed());
    const ShownImage& shown = ShownImage::Document();
    const DotBits source = shown.BlackDots(shown.PixelWidth(), shown.PixelHeight());
    ShownState before = ShownState::Take();
    ShownState after = before.WithImage(SampleResized(source, widthPercent, heightPercent,
                                                      qint32(size.Width), qint32(size.Height)));
    CommitEdit(QStringLiteral("Resize"), std::move(before), std::move(after));
    ResizeDone = 1;
}

}  // namespace Functions
