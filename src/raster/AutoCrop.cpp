/*
 * Measures the black dots of the shown image and commits the image cut to their bounds as one
 * edit. Both refusals return before any state is taken, so they leave the document as it was.
 */
#include "raster/AutoCrop.h"

#include "document/DocumentView.h"
#include "document/VarGlobais.h"
#include "raster/DocumentEdit.h"
#include "raster/DotBits.h"
#include "raster/ShownImage.h"

namespace Functions {

std::optional<Refusal> CropToBlackDots() {
    const DocumentView::Busy busy;
    const QString title = QStringLiteral("Automatic Crop");
    const DotBits dots = ShownImage::Document().BlackDots(qint32(VarGlobais::ImageWidth),
                                                          VarGlobais::ImageHeight);
    const std::optional<QRect> bounds = dots.BlackBounds();
    if (!bounds)
        return Refusal{QStringLiteral("This is an empty image."), Refusal::Critical, title};
    // Equal only when black touches all four edges: dots in columns 3 to 12 of a 16-wide image
    // still get cut.
    if (*bounds == QRect(0, 0, dots.Width(), dots.Height()))
        return Refusal{QStringLiteral("No need to Automatic Crop."), Refusal::Critical, title};
    ShownState before = ShownState::Take();
    ShownState after = before.WithImage(dots.Cropped(*bounds));
    CommitEdit(title, std::move(before), std::move(after));
    return std::nullopt;
}

}  // namespace Functions
