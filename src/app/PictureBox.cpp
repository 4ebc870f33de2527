#include "app/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace {

constexpr qint32 kOutside = -1;

qint32 packedFromRgb(QRgb rgb) { return qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16; }

QRgb rgbFromPacked(qint32 packed) {
    return qRgb(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    adopt(blankImage(0, 0));
}

qint32 PictureBox::Point(double x, double y) const {
    // Within the image both are at least 0, where truncating is taking the floor.
    if (!(x >= 0 && y >= 0 && x < m_width && y < m_height)) return kOutside;
    return packedFromRgb(m_readable[qsizetype(y) * m_stride + qsizetype(x)]);
}

void PictureBox::PSet(int x, int y, qint32 colour) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    if (!m_writable) makeWritable();
    m_writable[qsizetype(y) * m_stride + x] = rgbFromPacked(colour);
    if (!m_repaintPending) scheduleRepaint();
}

void PictureBox::Cls() {
    adopt(blankImage(m_width, m_height));
    scheduleRepaint();
}

const QImage& PictureBox::Image() const {
    m_writable = nullptr;
    return m_image;
}

void PictureBox::adopt(QImage image) {
    m_image = std::move(image);
    m_width = m_image.width();
    m_height = m_image.height();
    m_stride = m_image.bytesPerLine() / qsizetype(sizeof(QRgb));
    m_readable = reinterpret_cast<const QRgb*>(m_image.constBits());
    m_writable = nullptr;
}

void PictureBox::makeWritable() {
    m_writable = reinterpret_cast<QRgb*>(m_image.bits());
    m_readable = m_writable;
}

void PictureBox::SetPixelSize(int width, int height) {
    if (width != m_width || height != m_height) {
        QImage resized = blankImage(width, height);
        if (!resized.isNull() && !m_image.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(0, 0, m_image);
        }
        adopt(std::move(resized));
    }
    resize(width, height);
    scheduleRepaint();
}

void PictureBox::SetPicture(const QImage& picture) {
    m_picture = picture;
    const int width = m_autoSize ? picture.width() : m_width;
    const int height = m_autoSize ? picture.height() : m_height;
    adopt(blankImage(width, height));
    resize(width, height);
    scheduleRepaint();
}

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
    if (width() != m_width || height() != m_height)
        SetPixelSize(width(), height());
}
