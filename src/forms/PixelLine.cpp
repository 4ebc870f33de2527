#include "forms/PixelLine.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace {

// Device coordinates that a rounding error puts a hair off a whole pixel are taken as whole.
constexpr double kHair = 1e-6;
constexpr int kAll = std::numeric_limits<int>::max();

// The whole device pixels from start to end, and the run of thickness of them in their middle.
std::pair<int, int> middleRun(double start, double end, int thickness) {
    const int first = int(std::ceil(start - kHair));
    const int count = int(std::floor(end + kHair)) - first;
    const int run = qMin(thickness, count);
    return {first + (count - run) / 2, run};
}

}  // namespace

PixelLine::PixelLine(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_orientation(orientation) {}

void PixelLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    const QRectF device = toDevice.mapRect(QRectF(rect()));
    const int thickness = qMax(1, qRound(devicePixelRatioF()));
    QRect line;
    if (m_orientation == Qt::Horizontal) {
        const auto [left, width] = middleRun(device.left(), device.right(), kAll);
        const auto [top, height] = middleRun(device.top(), device.bottom(), thickness);
        line = QRect(left, top, width, height);
    } else {
        const auto [left, width] = middleRun(device.left(), device.right(), thickness);
        const auto [top, height] = middleRun(device.top(), device.bottom(), kAll);
        line = QRect(left, top, width, height);
    }
    painter.fillRect(toDevice.inverted().mapRect(QRectF(line)), palette().windowText());
}
