#include "app/DocumentHistory.h"

#include "document/VarGlobais.h"

DocumentHistory::DocumentHistory() {
    m_stack.setUndoLimit(100);
    // Steps are never merged, so only a move changes what can be undone or redone.
    connect(&m_stack, &QUndoStack::indexChanged, this, &DocumentHistory::moved);
}

// The steps go with the history, which shows none of them on its way out.
DocumentHistory::~DocumentHistory() { m_stack.blockSignals(true); }

void DocumentHistory::Restart() {
    {
        const QSignalBlocker quiet(m_stack);
        m_stack.clear();
        if (VarGlobais::Modified != 0) m_stack.resetClean();
    }
    m_started = true;
}

void DocumentHistory::Push(QUndoCommand* edit) {
    // Before the first document nothing is recorded; the change is shown all the same.
    if (!m_started) {
        edit->redo();
        delete edit;
        return emit Moved();
    }
    m_stack.push(edit);
}

void DocumentHistory::MarkSaved() { m_stack.setClean(); }

void DocumentHistory::Undo() {
    if (CanUndo()) m_stack.undo();
}

void DocumentHistory::Redo() {
    if (CanRedo()) m_stack.redo();
}

// Runs once the stack has moved, when it can tell whether it stands at the saved place.
void DocumentHistory::moved() {
    VarGlobais::Modified = m_stack.isClean() ? 0 : 1;
    emit Moved();
}
