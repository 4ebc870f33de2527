/*
 * Shows a ShownSurface in a widget and passes drawing calls on to it. A change in the surface
 * comes back through its callback, which asks for a repaint, and paintEvent then copies the
 * changed part of the image. The widget and the surface are kept at one size, whichever side is
 * resized.
 */
#include "forms/PictureBox.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include <mutex>

namespace {

// A screen reader takes a picture box for the picture it is, not for a panel.
QAccessibleInterface* accessiblePicture(const QString& className, QObject* object) {
    // Null leaves the object to the other accessibility factories.
    if (className != QLatin1String("PictureBox") || !object->isWidgetType()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    static std::once_flag spokenAsPicture;
    // The factory serves the whole process, so the first box installs it for all.
    std::call_once(spokenAsPicture, [] { QAccessible::installFactory(accessiblePicture); });
    // Qt no longer clears the widget before a paint, so paintEvent has to cover the whole exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Show(m_own);
}

void PictureBox::Show(ShownSurface& shown) {
    m_shown = &shown;
    showBackground();
    // A change of what it shows is painted once the events come round, however many there were.
    // The surface may outlive the box, or the box the surface.
    shown.SetChanged([box = QPointer<PictureBox>(this)] {
        // The callback lives in the surface and may be called after the box is gone; the QPointer
        // is null by then.
        if (box) box->update();
    });
    resize(shown.PixelWidth(), shown.PixelHeight());
    update();
}

void PictureBox::showBackground() {
    m_shown->SetBackground(PackedFromRgb(backgroundColour().rgb()));
}

qint32 PictureBox::Point(double x, double y) const { return m_shown->Point(x, y); }

void PictureBox::PSet(int x, int y, qint32 colour) { m_shown->PSet(x, y, colour); }

void PictureBox::Cls() { m_shown->Cls(); }

void PictureBox::SetPixelSize(int width, int height) {
    // The surface goes first: the resize event that follows then finds both sizes equal and does
    // not call back here.
    m_shown->SetPixelSize(width, height);
    resize(width, height);
}

void PictureBox::SetPicture(const QImage& picture) {
    // With another surface shown, the resize below would reach that one through resizeEvent and
    // change its size.
    Q_ASSERT(m_shown == &m_own);
    m_own.SetPicture(picture, m_autoSize ? ShownPicture::Size::FitPicture
                                         : ShownPicture::Size::Keep);
    resize(m_own.PixelWidth(), m_own.PixelHeight());
}

void PictureBox::SetBackColor(qint32 packed) {
    m_backColor = packed;
    showBackground();
    update();
}

QColor PictureBox::backgroundColour() const {
    return m_backColor ? QColor(RgbFromPacked(*m_backColor)) : palette().color(QPalette::Button);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QImage& image = m_shown->Painted();
    // Where 100 pixels across are exposed and the image is 60 wide, 60 are drawn from it and the
    // other 40 filled with the background.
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
    // A resize from outside, such as by a layout, is carried to the surface here; equal sizes end
    // the round.
    if (width() != PixelWidth() || height() != PixelHeight())
        SetPixelSize(width(), height());
}
