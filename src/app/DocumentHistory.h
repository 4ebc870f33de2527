#pragma once

#include <QObject>
#include <QUndoStack>

// The undo history of the shown document: one step for each change the user made, named for
// it, at most 100 of them. The document counts as saved exactly when the history stands where
// it was last read or saved. Whenever it moves, it marks the document and says so.
class DocumentHistory : public QObject {
    Q_OBJECT

public:
    DocumentHistory();
    ~DocumentHistory() override;

    // A new document is shown: its history starts here, saved unless it is marked modified.
    void Restart();
    // Does the change and records it; the history owns it.
    void Push(QUndoCommand* edit);
    // The document as it stands was saved.
    void MarkSaved();

    bool CanUndo() const { return m_started && m_stack.canUndo(); }
    bool CanRedo() const { return m_started && m_stack.canRedo(); }
    // What the user did in the step that an undo or a redo would take back or do again.
    QString UndoText() const { return m_stack.undoText(); }
    QString RedoText() const { return m_stack.redoText(); }
    void Undo();
    void Redo();

signals:
    // The history moved to another step and the document is marked as it stands there.
    void Moved();

private:
    void moved();

    QUndoStack m_stack;
    bool m_started = false;  // no history before the first document
};
