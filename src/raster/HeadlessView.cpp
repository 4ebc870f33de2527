#include "raster/HeadlessView.h"

#include "document/VarGlobais.h"
#include "raster/Render.h"
#include "raster/ShownImage.h"

#include <QUndoCommand>

#include <memory>

HeadlessView::HeadlessView() { Register(this); }

HeadlessView::~HeadlessView() { Unregister(this); }

void HeadlessView::showChangedDocument() {
    ShownImage::Document().SetPixelSize(int(VarGlobais::ImageWidth), VarGlobais::ImageHeight);
    Functions::RenderImage();
}

void HeadlessView::record(QUndoCommand* edit) {
    const std::unique_ptr<QUndoCommand> done(edit);
    done->redo();
}
