/*
 * Times how long a widget takes to show the result of an action. A PaintCounter sits on the widget
 * as an event filter and counts its paint events; TimeUntilPainted runs the action, then keeps
 * processing events until that count has moved.
 */
#include "PaintTimer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

PaintCounter::PaintCounter(QWidget& widget) { widget.installEventFilter(this); }

bool PaintCounter::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint) ++m_count;
    // False passes the event on, so the widget still paints itself.
    return false;
}

std::optional<Painted> TimeUntilPainted(const PaintCounter& counter, bool paints,
                                        const std::function<void(Clock::time_point&)>& act,
                                        std::string& error) {
    // Far beyond any paint, even on a machine busy with other work.
    constexpr double kLongestWaitMs = 10000;
    const int before = counter.Count();
    Clock::time_point start = Clock::now();
    act(start);
    QCoreApplication::processEvents();
    // With paints false the wait is skipped, and the time covers act and one pass over the pending
    // events.
    while (paints && counter.Count() == before) {
        if (MsSince(start) > kLongestWaitMs) {
            error = "the picture was not painted";
            return std::nullopt;
        }
        QCoreApplication::processEvents();
    }
    const double ms = MsSince(start);
    // Paints still pending count too, though the user saw the first.
    QCoreApplication::processEvents();
    return Painted{ms, counter.Count() - before};
}
