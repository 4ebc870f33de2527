#pragma once

#include "document/DocumentSnapshot.h"

#include <QUndoStack>

// The undo history of the shown document: one step for each change that reached the title, at
// most 100 of them. The document counts as saved exactly when the history stands where it was
// last read or saved.
class DocumentHistory {
public:
    DocumentHistory();

    // A new document is shown: its history starts here, saved unless it is marked modified.
    void Restart();
    // The shown document may have changed: a change becomes a step, a save marks this place.
    void Follow();

    bool CanUndo() const { return m_started && m_stack.canUndo(); }
    bool CanRedo() const { return m_started && m_stack.canRedo(); }
    void Undo();
    void Redo();

private:
    friend class HistoryStep;

    void show(const DocumentSnapshot& state);
    void showRestored();

    QUndoStack m_stack;
    DocumentSnapshot m_shown;
    bool m_started = false;  // no history before the first document
};
