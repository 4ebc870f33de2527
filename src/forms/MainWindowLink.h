#pragma once

class QUndoCommand;
class QWidget;

// What the layers below the main window reach of it. The main window implements this and
// registers itself while it exists; the static calls act on the one registered.
class MainWindowLink {
public:
    static QWidget* Widget();     // null while no main window is registered
    static void Repaint();        // paints what changed since the last paint, when shown
    static void UpdateTitle();
    // Title, window size and picture follow the document again.
    static void ShowChangedDocument();
    // The document now shown was just opened: its undo history starts afresh, counted as saved
    // unless the document is marked modified. Every way of opening a document calls it.
    static void DocumentOpened();
    // A change the user made, to do now and record as a step of the undo history, which owns it.
    static void Record(QUndoCommand* edit);
    // The document was saved: the history marks this place as saved, and the title follows.
    static void DocumentSaved();

    static void Register(MainWindowLink* window);
    static void Unregister(MainWindowLink* window);

protected:
    MainWindowLink() = default;
    virtual ~MainWindowLink() = default;

    virtual QWidget* linkedWidget() = 0;
    virtual void updateTitle() = 0;
    virtual void showChangedDocument() = 0;
    virtual void documentOpened() = 0;
    virtual void record(QUndoCommand* edit) = 0;
    virtual void documentSaved() = 0;
};
