/*
 * Reads the shown image's dots, finds the rectangle round the black ones and commits the cut-down
 * image as one undoable edit; a blank image, or one whose black reaches all four edges, only gets
 * a message.
 */
#include "raster/AutoCrop.h"

#include "document/VarGlobais.h"
#include "forms/Forms.h"
#include "forms/MainWindowLink.h"
#include "raster/DocumentEdit.h"
#include "raster/DotBits.h"
#include "raster/ShownImage.h"

namespace Functions {

void AutoCrop() {
    const Forms::BusyCursor busy(MainWindowLink::Widget());
    const QString title = QStringLiteral("Automatic Crop");
    const DotBits dots = ShownImage::Document().BlackDots(qint32(VarGlobais::ImageWidth),
                                                          VarGlobais::ImageHeight);
    const std::optional<QRect> bounds = dots.BlackBounds();
    if (!bounds) {
        Forms::MsgBox(QStringLiteral("This is an empty image."), Forms::StyleCritical, title);
    } else if (*bounds == QRect(0, 0, dots.Width(), dots.Height())) {
        Forms::MsgBox(QStringLiteral("No need to Automatic Crop."), Forms::StyleCritical, title);
    } else {
        ShownState before = ShownState::Take();
        // Bounds are exact to the dot, but WithImage pads rows to whole bytes: a crop 13 dots wide
        // is shown 16 wide.
        ShownState after = before.WithImage(dots.Cropped(*bounds));
        CommitEdit(title, std::move(before), std::move(after));
    }
}

}  // namespace Functions
