/*
 * Keeps a widget's drawing in a 32-bit image that the pixel calls read and write, and paints the
 * widget from it. The picture set as background is drawn into each new blank image, so clearing or
 * growing brings it back. The image follows the widget's size: resizeEvent calls SetPixelSize when
 * the two differ. Changes ask for a repaint through one flag, which paintEvent clears.
 */
#include "app/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Cannot be mistaken for a colour: packed colours lie between 0 and 0xFFFFFF.
constexpr qint32 kOutside = -1;

// Red goes in the lowest byte, the reverse of QRgb: pure red packs to 255, pure blue to 16711680.
qint32 packedFromRgb(QRgb rgb) { return qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16; }

QRgb rgbFromPacked(qint32 packed) {
    return qRgb(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    // Qt does not erase an opaque widget before painting, so paintEvent has to cover its whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_image = blankImage(0, 0);
}

qint32 PictureBox::Point(double x, double y) const {
    // Rounding down keeps -0.5 outside, as -1; a cast to int would make it column 0.
    const double column = std::floor(x);
    const double row = std::floor(y);
    // Written as a negated test so that NaN, which fails each comparison, also counts as outside.
    if (!(column >= 0 && row >= 0 && column < m_image.width() && row < m_image.height()))
        return kOutside;
    const auto* line = reinterpret_cast<const QRgb*>(m_image.constScanLine(int(row)));
    return packedFromRgb(line[int(column)]);
}

void PictureBox::PSet(int x, int y, qint32 colour) {
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height()) return;
    reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = rgbFromPacked(colour);
    scheduleRepaint();
}

void PictureBox::Cls() {
    m_image = blankImage(m_image.width(), m_image.height());
    scheduleRepaint();
}

void PictureBox::SetPixelSize(int width, int height) {
    if (width != m_image.width() || height != m_image.height()) {
        QImage resized = blankImage(width, height);
        // The old drawing stays at the top left: shrinking cuts it, growing leaves background
        // around it. A null image, as 0 by 0 gives, cannot be painted on or from.
        if (!resized.isNull() && !m_image.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(0, 0, m_image);
        }
        m_image = resized;
    }
    // The image already has the new size, so the resizeEvent that this causes finds nothing to do.
    resize(width, height);
    scheduleRepaint();
}

void PictureBox::SetPicture(const QImage& picture) {
    m_picture = picture;
    const int width = m_autoSize ? picture.width() : m_image.width();
    const int height = m_autoSize ? picture.height() : m_image.height();
    // Must follow the assignment of m_picture, which blankImage draws; what was drawn before is
    // dropped.
    m_image = blankImage(width, height);
    resize(width, height);
    scheduleRepaint();
}

// Pixels already in m_image keep the old colour until the next Cls or SetPicture.
void PictureBox::SetBackColor(qint32 packed) {
    m_backColor = packed;
    scheduleRepaint();
}

QColor PictureBox::backgroundColour() const {
    return m_backColor ? QColor(rgbFromPacked(*m_backColor)) : palette().color(QPalette::Button);
}

QImage PictureBox::blankImage(int width, int height) const {
    QImage image(qMax(width, 0), qMax(height, 0), QImage::Format_RGB32);
    image.fill(backgroundColour());
    if (!m_picture.isNull() && !image.isNull()) {
        QPainter painter(&image);
        painter.drawImage(0, 0, m_picture);
    }
    return image;
}

void PictureBox::scheduleRepaint() {
    if (m_repaintPending) return;
    m_repaintPending = true;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    m_repaintPending = false;
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColour());
    painter.drawImage(0, 0, m_image);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->button(), event->modifiers(), event->position().x(),
                   event->position().y());
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (width() != m_image.width() || height() != m_image.height())
        SetPixelSize(width(), height());
}
