/*
 * Passes notices from the core to the one registered view, held as a plain pointer that is not
 * owned. Without a view most calls do nothing.
 */
#include "document/DocumentView.h"

#include <QtGlobal>

namespace {

DocumentView* g_registered = nullptr;

}  // namespace

bool DocumentView::Registered() { return g_registered != nullptr; }

void DocumentView::Register(DocumentView* view) { g_registered = view; }

void DocumentView::Unregister(DocumentView* view) {
    // A view that a later one has replaced must not remove its successor.
    if (g_registered == view) g_registered = nullptr;
}

void DocumentView::Repaint() {
    if (g_registered) g_registered->repaint();
}

void DocumentView::UpdateTitle() {
    if (g_registered) g_registered->updateTitle();
}

void DocumentView::ShowChangedDocument() {
    if (g_registered) g_registered->showChangedDocument();
}

void DocumentView::DocumentOpened() {
    if (g_registered) g_registered->documentOpened();
}

void DocumentView::DocumentSaved() {
    if (g_registered) g_registered->documentSaved();
}

void DocumentView::Record(QUndoCommand* edit) {
    // Needs a view, because the view carries out the edit and takes it over.
    Q_ASSERT(g_registered);
    g_registered->record(edit);
}

DocumentView::Busy::Busy() {
    if (g_registered) m_sign = g_registered->busySign();
}

DocumentView::Busy::~Busy() = default;
