/*
 * Passes calls from the layers below to the one registered main window, held in a file-wide
 * pointer. Widget and Repaint accept that no window is registered. The other forwarding calls go
 * through registered(), which asserts one, so Register must come first.
 */
#include "forms/MainWindowLink.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

MainWindowLink* g_registered = nullptr;

MainWindowLink& registered() {
    Q_ASSERT(g_registered);
    return *g_registered;
}

}  // namespace

void MainWindowLink::Register(MainWindowLink* window) { g_registered = window; }

void MainWindowLink::Unregister(MainWindowLink* window) {
    // When another window has registered since, the older one leaving must not clear that newer
    // registration.
    if (g_registered == window) g_registered = nullptr;
}

QWidget* MainWindowLink::Widget() { return g_registered ? g_registered->linkedWidget() : nullptr; }

void MainWindowLink::Repaint() {
    // What changed since the last paint is painted now; the rest already shows what it holds.
    if (QWidget* window = Widget(); window && window->isVisible())
        QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
}

void MainWindowLink::UpdateTitle() { registered().updateTitle(); }

void MainWindowLink::ShowChangedDocument() { registered().showChangedDocument(); }

void MainWindowLink::DocumentOpened() { registered().documentOpened(); }

void MainWindowLink::Record(QUndoCommand* edit) { registered().record(edit); }

void MainWindowLink::DocumentSaved() { registered().documentSaved(); }
