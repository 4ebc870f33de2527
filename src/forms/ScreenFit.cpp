#include "forms/ScreenFit.h"

#include "forms/ScreenPlace.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

bool isFitted(const QWidget* widget) {
    if (!widget->isWindow()) return false;
    const Qt::WindowType kind = widget->windowType();
    return kind == Qt::Window || kind == Qt::Dialog;
}

bool isFramed(const QWidget* window) { return window->frameGeometry() != window->geometry(); }

// Fits a shown window again once the window manager has framed it, when its frame is known, or
// after a while all the same for a window that gets no frame.
class FrameWait : public QObject {
public:
    explicit FrameWait(QWidget* window) : QObject(window), m_window(window) {
        connect(&m_poll, &QTimer::timeout, this, &FrameWait::poll);
        m_poll.start(kPollMs);
    }

private:
    static constexpr int kPollMs = 50;
    static constexpr int kPolls = 60;

    void poll() {
        if (!isFramed(m_window) && ++m_polls < kPolls) return;
        m_poll.stop();
        deleteLater();
        if (m_window->isVisible()) Forms::FitOnScreen(m_window);
    }

    QWidget* const m_window;
    QTimer m_poll;
    int m_polls = 0;
};

// A window that may change its size is made no larger than the room of its screen.
const QScreen* boundToRoom(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen || window->minimumSize() == window->maximumSize()) return screen;
    const QSize roomInside =
        screen->availableGeometry().size().shrunkBy(Forms::FrameMarginsOf(window));
    const QSize fitted = window->size().boundedTo(roomInside).expandedTo(window->minimumSize());
    if (fitted != window->size()) window->resize(fitted);
    return screen;
}

class ShowWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!isFitted(window)) return false;
        // Moves before the window manager has framed it may cross its own placement: until then
        // only the size is bound.
        if (isFramed(window)) {
            Forms::FitOnScreen(window);
        } else {
            boundToRoom(window);
            new FrameWait(window);
        }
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
    const QScreen* screen = boundToRoom(window);
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    const QMargins frame = FrameMarginsOf(window);
    const QRect placed = ScreenPlace::WithinRoom(window->geometry().marginsAdded(frame), room);
    const QPoint clientAt = placed.topLeft() + QPoint(frame.left(), frame.top());
    if (clientAt != window->geometry().topLeft()) window->move(placed.topLeft());
}

}  // namespace Forms
