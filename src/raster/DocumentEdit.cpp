#include "raster/DocumentEdit.h"

#include "document/DocumentView.h"
#include "document/FileLength.h"
#include "document/VarGlobais.h"

ShownState ShownState::Take() {
    return {DocumentSnapshot::Take(), ShownImage::Document().Held()};
}

void ShownState::Restore() const {
    Document.Restore();
    ShownImage::Document().PutBack(Image);
}

ShownState ShownState::WithImage(DotBits dots) const {
    ShownState state{Document, {}};
    state.Document.PackedImage = dots.Packed();
    DocumentFields& fields = state.Document.Fields;
    fields.HexData = QString();
    fields.DataBytes = qint32(state.Document.PackedImage.size());
    fields.BytesPerRow = qint16((dots.Width() + 7) / 8);
    fields.ImageWidth = 8.0 * fields.BytesPerRow;
    fields.ImageHeight = qint16(dots.Height());
    fields.FileLength = Functions::EstimatedFileLength(fields);
    // The padding dots are shown too, white.
    state.Image.Black = dots.Resized(qint32(fields.ImageWidth), dots.Height());
    return state;
}

DocumentEdit::DocumentEdit(const QString& name, ShownState before, ShownState after)
    : QUndoCommand(name), m_before(std::move(before)), m_after(std::move(after)) {}

void DocumentEdit::undo() { m_before.Restore(); }

void DocumentEdit::redo() {
    m_after.Restore();
    // Done without a history, the edit marks the document; a history marks it again from where
    // it then stands, the saved place or not.
    VarGlobais::Modified = 1;
}

namespace Functions {

void CommitEdit(const QString& name, ShownState before, ShownState after) {
    auto edit = std::make_unique<DocumentEdit>(name, std::move(before), std::move(after));
    if (DocumentView::Registered()) DocumentView::Record(edit.release());
    else edit->redo();
}

}  // namespace Functions
