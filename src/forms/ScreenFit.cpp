#include "forms/ScreenFit.h"

#include "forms/ScreenPlace.h"
#include "forms/WhenOnScreen.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

bool isFitted(const QWidget* widget) {
    if (!widget->isWindow()) return false;
    const Qt::WindowType kind = widget->windowType();
    return kind == Qt::Window || kind == Qt::Dialog;
}

class ShowWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!isFitted(window)) return false;
        Forms::FitOnScreen(window);
        // Once framed, the window manager's frame is known and the window is fitted by it.
        const QPointer<QWidget> shown(window);
        Forms::WhenOnScreen(window, [shown] {
            if (shown && shown->isVisible()) Forms::FitOnScreen(shown);
        });
        return false;
    }
};

}  // namespace

namespace Forms {

// Until the window manager has framed a new window, it is taken to get the frame of the window
// it belongs to.
QMargins FrameMarginsOf(const QWidget* window) {
    const auto margins = [](const QWidget* framed) {
        const QRect frame = framed->frameGeometry();
        const QRect client = framed->geometry();
        return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                        frame.right() - client.right(), frame.bottom() - client.bottom());
    };
    const QMargins own = margins(window);
    if (!own.isNull()) return own;
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window()
                                                  : QApplication::activeWindow();
    return owner && owner != window ? margins(owner) : own;
}

void KeepWindowsOnScreen() { qApp->installEventFilter(new ShowWatch(qApp)); }

void FitOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    const QMargins frame = FrameMarginsOf(window);
    const QSize roomInside = room.size().shrunkBy(frame);
    if (window->minimumSize() != window->maximumSize()) {
        const QSize fitted = window->size().boundedTo(roomInside).expandedTo(window->minimumSize());
        if (fitted != window->size()) window->resize(fitted);
    }
    const QRect placed = ScreenPlace::WithinRoom(window->geometry().marginsAdded(frame), room);
    const QPoint clientAt = placed.topLeft() + QPoint(frame.left(), frame.top());
    if (clientAt != window->geometry().topLeft()) window->move(placed.topLeft());
}

}  // namespace Forms
