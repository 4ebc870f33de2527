#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

class QWidget;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start);

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget);
    int Count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_count = 0;
};

struct Painted {
    double Ms = 0;
    int Paints = 0;  // of the counted widget, from the start until the windows were idle
};

// Runs act, then lets the windows paint until the counted widget has painted, when it is to
// paint; act may move the start to the moment the user's click lands. Nothing when no paint came.
std::optional<Painted> TimeUntilPainted(const PaintCounter& counter, bool paints,
                                        const std::function<void(Clock::time_point&)>& act,
                                        std::string& error);
