#include "forms/PictureBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <utility>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    adopt(blankImage(0, 0));
}

PictureBox::~PictureBox() {
    if (m_shown) m_shown->SetChanged({});
}

void PictureBox::Show(ShownSurface& shown) {
    m_shown = &shown;
    m_image = QImage();
    m_width = m_height = 0;
    LendPixels(nullptr, 0, 0, 0, false);
    showBackground();
    // A change of what it shows is painted once the events come round, however many there were.
    shown.SetChanged([this] { update(); });
    resize(shown.PixelWidth(), shown.PixelHeight());
    update();
}

void PictureBox::showBackground() {
    if (m_shown) m_shown->SetBackground(PackedFromRgb(backgroundColour().rgb()));
}

qint32 PictureBox::Point(double x, double y) const {
    return m_shown ? m_shown->Point(x, y) : lentPoint(x, y);
}

void PictureBox::PSet(int x, int y, qint32 colour) {
    if (m_shown) return m_shown->PSet(x, y, colour);
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    if (!m_writable) MakePixelsWritable();
    PSetAt(x, y, colour);
}

void PictureBox::Cls() {
    if (m_shown) return m_shown->Cls();
    // Blanked in place while no copy shares the pixels, which keeps them lent.
    if (m_image.isDetached() && !m_image.isNull())
        paintBlank(m_image);
    else
        adopt(blankImage(m_width, m_height));
    update();
}

const QImage& PictureBox::Image() const {
    if (m_shown) return m_shown->Painted();
    // A copy taken now keeps what it holds: the next PSet detaches the pixels first.
    const_cast<PictureBox*>(this)->lend(false);
    return m_image;
}

void PictureBox::adopt(QImage image) {
    m_image = std::move(image);
    m_width = m_image.width();
    m_height = m_image.height();
    lend(false);
}

void PictureBox::MakePixelsWritable() {
    m_image.detach();
    lend(true);
}

void PictureBox::lend(bool writable) {
    if (m_shown) return;
    m_writable = writable;
    // Reading through constBits() never detaches, so the pointer stays valid until a write.
    LendPixels(const_cast<QRgb*>(reinterpret_cast<const QRgb*>(m_image.constBits())), m_width,
               m_height, m_image.bytesPerLine() / qsizetype(sizeof(QRgb)), writable);
}

void PictureBox::PixelsChanged() { update(); }

void PictureBox::SetPixelSize(int width, int height) {
    if (m_shown) {
        m_shown->SetPixelSize(width, height);
        return resize(width, height);
    }
    if (width != m_width || height != m_height) adopt(resizedImage(width, height));
    resize(width, height);
    update();
}

QImage PictureBox::resizedImage(int width, int height) const {
    // A smaller box keeps only part of what it had, so nothing needs blanking first. An empty
    // rectangle would copy the whole image.
    if (width <= m_width && height <= m_height && width > 0 && height > 0)
        return m_image.copy(0, 0, width, height);
    QImage resized = blankImage(width, height);
    if (!resized.isNull() && !m_image.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, m_image);
    }
    return resized;
}

void PictureBox::SetPicture(const QImage& picture) {
    m_picture = picture;
    // A picture drawn for a dense screen, an icon's face, takes its size in logical pixels.
    const QSize pictureSize = picture.deviceIndependentSize().toSize();
    const int width = m_autoSize ? pictureSize.width() : m_width;
    const int height = m_autoSize ? pictureSize.height() : m_height;
    adopt(blankImage(width, height));
    resize(width, height);
    update();
}

void PictureBox::SetBackColor(qint32 packed) {
    m_backColor = packed;
    showBackground();
    update();
}

QColor PictureBox::backgroundColour() const {
    return m_backColor ? QColor(RgbFromPacked(*m_backColor)) : palette().color(QPalette::Button);
}

QImage PictureBox::blankImage(int width, int height) const {
    QImage image(qMax(width, 0), qMax(height, 0), QImage::Format_RGB32);
    paintBlank(image);
    return image;
}

void PictureBox::paintBlank(QImage& image) const {
    image.fill(backgroundColour());
    if (!m_picture.isNull() && !image.isNull()) {
        QPainter painter(&image);
        if (m_picture.devicePixelRatio() != 1) {
            // The box holds one pixel per logical pixel, fewer than such a picture has.
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(QPointF(0, 0), m_picture.deviceIndependentSize()), m_picture);
        } else {
            painter.drawImage(0, 0, m_picture);
        }
    }
}

void PictureBox::paintEvent(QPaintEvent* event) {
    ChangeShown();
    QPainter painter(this);
    const QImage& image = m_shown ? m_shown->Painted() : m_image;
    const QRect shown = event->rect() & image.rect();
    if (!shown.isEmpty()) painter.drawImage(shown.topLeft(), image, shown);
    for (const QRect& uncovered : QRegion(event->rect()).subtracted(shown))
        painter.fillRect(uncovered, backgroundColour());
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->button(), event->modifiers(), event->position().x(),
                   event->position().y());
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (width() != PixelWidth() || height() != PixelHeight())
        SetPixelSize(width(), height());
}
