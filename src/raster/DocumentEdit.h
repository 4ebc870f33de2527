#pragma once

#include "document/DocumentSnapshot.h"
#include "raster/ShownImage.h"

#include <QUndoCommand>

// The document and its image as shown, to put back as they were.
struct ShownState {
    DocumentSnapshot Document;
    ShownImage::Dots Image;

    static ShownState Take();
    // The document's fields and the shown image, not its path and not its mark.
    void Restore() const;
    // This state with the image replaced by the dots, each row padded with white to whole
    // bytes, all shown; the file length follows.
    ShownState WithImage(DotBits dots) const;
};

// A change the user made, named for it: undone, it puts back the state before it; done, the
// state after it, marked modified. The history that holds it shows the document once it moved.
class DocumentEdit : public QUndoCommand {
public:
    DocumentEdit(const QString& name, ShownState before, ShownState after);

    void undo() override;
    void redo() override;

private:
    const ShownState m_before;
    const ShownState m_after;
};

namespace Functions {
// Makes the change from before to after: the main window's history records it as a step named
// for what the user did, or, with no main window, it is simply done.
void CommitEdit(const QString& name, ShownState before, ShownState after);
}  // namespace Functions
