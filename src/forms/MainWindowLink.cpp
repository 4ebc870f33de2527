#include "forms/MainWindowLink.h"

#include "forms/Forms.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

MainWindowLink* g_registered = nullptr;

// The hourglass on the main window.
class BusyCursorSign : public DocumentView::BusySign {
public:
    explicit BusyCursorSign(QWidget* window) : m_cursor(window) {}

private:
    Forms::BusyCursor m_cursor;
};

}  // namespace

void MainWindowLink::Register(MainWindowLink* window) {
    g_registered = window;
    DocumentView::Register(window);
}

void MainWindowLink::Unregister(MainWindowLink* window) {
    if (g_registered != window) return;
    g_registered = nullptr;
    DocumentView::Unregister(window);
}

QWidget* MainWindowLink::Widget() { return g_registered ? g_registered->linkedWidget() : nullptr; }

void MainWindowLink::repaint() {
    // What changed since the last paint is painted now; the rest already shows what it holds.
    if (QWidget* window = linkedWidget(); window->isVisible())
        QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
}

std::unique_ptr<DocumentView::BusySign> MainWindowLink::busySign() {
    return std::make_unique<BusyCursorSign>(linkedWidget());
}
