#include "app/DocumentHistory.h"

#include "app/AfterChange.h"
#include "document/VarGlobais.h"

// The change from one state of the document to the next. The change has already happened when
// it is pushed, so the first redo does nothing.
class HistoryStep : public QUndoCommand {
public:
    HistoryStep(DocumentHistory& history, DocumentSnapshot before, DocumentSnapshot after)
        : m_history(history), m_before(std::move(before)), m_after(std::move(after)) {}

    void undo() override { m_history.show(m_before); }
    void redo() override {
        if (m_done) m_history.show(m_after);
        m_done = true;
    }

private:
    DocumentHistory& m_history;
    const DocumentSnapshot m_before;
    const DocumentSnapshot m_after;
    bool m_done = false;
};

DocumentHistory::DocumentHistory() { m_stack.setUndoLimit(100); }

void DocumentHistory::Restart() {
    m_stack.clear();
    m_shown = DocumentSnapshot::Take();
    m_started = true;
    if (VarGlobais::Modified != 0) m_stack.resetClean();
}

void DocumentHistory::Follow() {
    if (!m_started) return;
    DocumentSnapshot state = DocumentSnapshot::Take();
    const bool modified = VarGlobais::Modified != 0;
    // An edit that left every field as it was is still a step, so that undoing it clears the mark.
    if (!(state == m_shown) || (modified && m_stack.isClean())) {
        DocumentSnapshot before = std::exchange(m_shown, state);
        m_stack.push(new HistoryStep(*this, std::move(before), std::move(state)));
    }
    if (!modified) m_stack.setClean();
}

void DocumentHistory::Undo() {
    if (!CanUndo()) return;
    m_stack.undo();
    showRestored();
}

void DocumentHistory::Redo() {
    if (!CanRedo()) return;
    m_stack.redo();
    showRestored();
}

void DocumentHistory::show(const DocumentSnapshot& state) {
    state.Restore();
    m_shown = state;
}

// Runs once the stack has moved, when it can tell whether it stands at the saved place.
void DocumentHistory::showRestored() {
    VarGlobais::Modified = m_stack.isClean() ? 0 : 1;
    Functions::ShowChangedDocument();
}
