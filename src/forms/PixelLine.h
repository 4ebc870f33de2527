#pragma once

#include <QWidget>

// A straight line across the middle of the widget, one pixel thick, drawn on whole device
// pixels at any screen scale. A frame's line of one pixel falls between device pixels at 150 %
// and is then blurred or lost; the widget should be a few pixels thicker than its line.
class PixelLine : public QWidget {
public:
    PixelLine(Qt::Orientation orientation, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Qt::Orientation m_orientation;
};
