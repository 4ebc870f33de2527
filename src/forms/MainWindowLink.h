#pragma once

#include "document/DocumentView.h"

class QUndoCommand;
class QWidget;

// What the layers below the main window reach of it: the document's view, its widget and its
// history. The main window implements this and registers itself while it exists; the static
// calls act on the one registered.
class MainWindowLink : public DocumentView {
public:
    static QWidget* Widget();  // null while no main window is registered
    // A change the user made, to do now and record as a step of the undo history, which owns it.
    static void Record(QUndoCommand* edit);

    static void Register(MainWindowLink* window);
    static void Unregister(MainWindowLink* window);

protected:
    MainWindowLink() = default;
    ~MainWindowLink() override = default;

    virtual QWidget* linkedWidget() = 0;
    virtual void record(QUndoCommand* edit) = 0;

private:
    void repaint() override;
    std::unique_ptr<BusySign> busySign() override;
};
