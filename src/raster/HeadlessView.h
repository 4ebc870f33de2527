#pragma once

#include "document/DocumentView.h"

// The document's view where no window shows it (the command line), registered while it lives:
// the shown image takes the document's size, its dots and its background, as the main window's
// picture would, and an edit is done at once, without a history.
class HeadlessView : public DocumentView {
public:
    HeadlessView();
    ~HeadlessView() override;
    HeadlessView(const HeadlessView&) = delete;
    HeadlessView& operator=(const HeadlessView&) = delete;

private:
    void repaint() override {}
    std::unique_ptr<BusySign> busySign() override { return nullptr; }
    void updateTitle() override {}
    void showChangedDocument() override;
    void documentOpened() override {}
    void documentSaved() override {}
    void record(QUndoCommand* edit) override;
};
