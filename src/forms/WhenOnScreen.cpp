#include "forms/WhenOnScreen.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

constexpr int kLongestWaitMs = 2000;

// Waits on the window's first exposure, then runs the act once and goes.
class ExposureWait : public QObject {
public:
    ExposureWait(QWidget* window, std::function<void()> act)
        : QObject(window), m_act(std::move(act)) {
        window->windowHandle()->installEventFilter(this);
        QTimer::singleShot(kLongestWaitMs, this, &ExposureWait::run);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The act comes after the exposure has been handled, with the window drawn.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QTimer::singleShot(0, this, &ExposureWait::run);
        return false;
    }

private:
    void run() {
        if (!m_act) return;
        const std::function<void()> act = std::exchange(m_act, {});
        deleteLater();
        act();
    }

    std::function<void()> m_act;
};

}  // namespace

namespace Forms {

void WhenOnScreen(QWidget* window, std::function<void()> act) {
    QTimer::singleShot(0, window, [window, act = std::move(act)] {
        const QWindow* handle = window->windowHandle();
        if (!window->isVisible() || !handle || handle->isExposed()) return act();
        new ExposureWait(window, act);
    });
}

}  // namespace Forms
