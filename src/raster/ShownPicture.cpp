#include "raster/ShownPicture.h"

#include <QPainter>

qint32 ShownPicture::Point(double x, double y) const {
    if (!(x >= 0 && y >= 0 && x < PixelWidth() && y < PixelHeight())) return kOutside;
    // Both are at least 0 here, where truncating is taking the floor.
    return PackedFromRgb(Row(int(y))[size_t(x)]);
}

void ShownPicture::PSet(int x, int y, qint32 colour) {
    if (x < 0 || y < 0 || x >= PixelWidth() || y >= PixelHeight()) return;
    reinterpret_cast<QRgb*>(m_pixels.scanLine(y))[x] = RgbFromPacked(colour);
    changed();
}

void ShownPicture::Cls() {
    m_pixels = blank(PixelWidth(), PixelHeight());
    changed();
}

void ShownPicture::SetPixelSize(int width, int height) {
    width = qMax(width, 0);
    height = qMax(height, 0);
    if (width == PixelWidth() && height == PixelHeight()) return;
    // A smaller image keeps only part of what it had, so nothing needs clearing first. An empty
    // rectangle would copy the whole image.
    if (width <= PixelWidth() && height <= PixelHeight() && width > 0 && height > 0) {
        m_pixels = m_pixels.copy(0, 0, width, height);
    } else {
        QImage resized = blank(width, height);
        if (!resized.isNull() && !m_pixels.isNull()) QPainter(&resized).drawImage(0, 0, m_pixels);
        m_pixels = std::move(resized);
    }
    changed();
}

void ShownPicture::SetPicture(const QImage& picture, Size size) {
    m_picture = picture;
    const QSize fitted = picture.deviceIndependentSize().toSize();
    m_pixels = size == Size::FitPicture ? blank(fitted.width(), fitted.height())
                                        : blank(PixelWidth(), PixelHeight());
    changed();
}

QImage ShownPicture::blank(int width, int height) const {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(m_background);
    if (m_picture.isNull() || image.isNull()) return image;
    QPainter painter(&image);
    if (m_picture.devicePixelRatio() != 1) {
        // The image holds one pixel per logical pixel, fewer than such a picture has.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), m_picture.deviceIndependentSize()), m_picture);
    } else {
        painter.drawImage(0, 0, m_picture);
    }
    return image;
}
