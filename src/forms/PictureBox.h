#pragma once

#include "raster/ShownPicture.h"
#include "raster/ShownSurface.h"
#include "raster/Surface.h"

#include <QImage>
#include <QWidget>

#include <optional>

// A picture box addressed in pixels, the view of a surface kept below it: a picture of its own
// unless told to show another. Point, PSet, Cls and its size go to that surface. Without a
// colour of its own its background is the system's face colour, which is no packed RGB value.
class PictureBox : public QWidget, public Surface {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    // From now on the box shows the surface instead of its own picture; either may outlive the
    // other.
    void Show(ShownSurface& shown);

    qint32 Point(double x, double y) const override;
    void PSet(int x, int y, qint32 colour) override;
    void Cls() override;
    int PixelWidth() const override { return m_shown->PixelWidth(); }
    int PixelHeight() const override { return m_shown->PixelHeight(); }

    // Sizes the box and what it shows; what was drawn stays where it fits.
    void SetPixelSize(int width, int height);

    // The loaded picture of its own, drawn under everything; with AutoSize the box takes its size
    // in logical pixels, also for a picture made for a dense screen.
    void SetPicture(const QImage& picture);
    void SetAutoSize(bool autoSize) { m_autoSize = autoSize; }

    std::optional<qint32> BackColor() const { return m_backColor; }
    void SetBackColor(qint32 packed);

    // A copy taken of it keeps what it held: the next PSet writes into a buffer of its own.
    const QImage& Image() const { return m_shown->Painted(); }

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor backgroundColour() const;
    void showBackground();

    ShownPicture m_own;
    ShownSurface* m_shown = &m_own;
    std::optional<qint32> m_backColor;
    bool m_autoSize = false;
};
