#pragma once

#include <memory>

class QUndoCommand;

// What the core tells the window that shows the document. A window layer implements it and
// registers it while the window exists; with none registered (the command line) nothing is told.
class DocumentView {
public:
    static bool Registered();
    static void Repaint();  // paints what changed since the last paint, when shown
    static void UpdateTitle();
    // Title, window size and picture follow the document again.
    static void ShowChangedDocument();
    // The document now shown was just opened: its undo history starts afresh, counted as saved
    // unless the document is marked modified. Every way of opening a document calls it.
    static void DocumentOpened();
    // The document was saved: the history marks this place as saved, and the title follows.
    static void DocumentSaved();
    // A change the user made, to do now and record as a step of the undo history, which owns it.
    static void Record(QUndoCommand* edit);

    // What a view shows while the program works for it, taken down when destroyed.
    class BusySign {
    public:
        virtual ~BusySign() = default;
    };
    // The view's busy sign while it lives.
    class Busy {
    public:
        Busy();
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        std::unique_ptr<BusySign> m_sign;
    };

    static void Register(DocumentView* view);
    static void Unregister(DocumentView* view);

protected:
    DocumentView() = default;
    virtual ~DocumentView() = default;

    virtual void repaint() = 0;
    virtual std::unique_ptr<BusySign> busySign() = 0;
    virtual void updateTitle() = 0;
    virtual void showChangedDocument() = 0;
    virtual void documentOpened() = 0;
    virtual void documentSaved() = 0;
    virtual void record(QUndoCommand* edit) = 0;
};
