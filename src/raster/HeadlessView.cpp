#include "raster/HeadlessView.h"

#include "document/VarGlobais.h"
#include "raster/Render.h"
#include "raster/ShownImage.h"

#include <QUndoCommand>

#include <memory>

namespace {

// Where no dot was drawn, the main window's picture shows its background, the button colour of
// Qt's own palette on a screen without a desktop theme.
constexpr qint32 kPictureBackground = 0xEFEFEF;

}  // namespace

HeadlessView::HeadlessView() {
    ShownImage::Document().SetBackground(kPictureBackground);
    Register(this);
}

HeadlessView::~HeadlessView() { Unregister(this); }

void HeadlessView::showChangedDocument() {
    ShownImage::Document().SetPixelSize(int(VarGlobais::ImageWidth), VarGlobais::ImageHeight);
    Functions::RenderImage();
}

void HeadlessView::record(QUndoCommand* edit) {
    const std::unique_ptr<QUndoCommand> done(edit);
    done->redo();
}
