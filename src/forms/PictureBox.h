#pragma once

#include "forms/ShownSurface.h"
#include "forms/Surface.h"

#include <QImage>
#include <QWidget>

#include <optional>

// A picture box addressed in pixels, backed by a persistent image that Point reads back and
// that survives repainting. Without a colour of its own its background is the system's face
// colour, which is no packed RGB value.
class PictureBox : public QWidget, public Surface {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // From now on the box shows the surface, which outlives it, instead of an image of its own.
    void Show(ShownSurface& shown);

    qint32 Point(double x, double y) const override;
    void PSet(int x, int y, qint32 colour) override;
    void Cls() override;
    int PixelWidth() const override { return m_shown ? m_shown->PixelWidth() : m_width; }
    int PixelHeight() const override { return m_shown ? m_shown->PixelHeight() : m_height; }

    // Sizes the box and its persistent image; what was drawn stays where it fits.
    void SetPixelSize(int width, int height);

    // The loaded picture, drawn under everything; with AutoSize the box takes its size in
    // logical pixels, also for a picture made for a dense screen.
    void SetPicture(const QImage& picture);
    void SetAutoSize(bool autoSize) { m_autoSize = autoSize; }

    std::optional<qint32> BackColor() const { return m_backColor; }
    void SetBackColor(qint32 packed);

    // A copy taken of it keeps what it held: the next PSet writes into a buffer of its own.
    const QImage& Image() const;

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void MakePixelsWritable() override;
    void PixelsChanged() override;

private:
    QImage resizedImage(int width, int height) const;
    QImage blankImage(int width, int height) const;
    void paintBlank(QImage& image) const;
    QColor backgroundColour() const;
    void adopt(QImage image);
    void showBackground();
    void lend(bool writable);

    // The pixels of m_image are lent for writing only while no copy shares them.
    QImage m_image;
    int m_width = 0;
    int m_height = 0;
    bool m_writable = false;
    QImage m_picture;
    std::optional<qint32> m_backColor;
    bool m_autoSize = false;
    ShownSurface* m_shown = nullptr;
};
