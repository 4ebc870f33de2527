#pragma once

#include "raster/ShownSurface.h"

#include <QImage>

#include <span>

// A picture with drawing over it, as a picture box shows it: each pixel holds its colour, and
// clearing puts back the background with the loaded picture drawn over it. The converter's
// operations read and write its rows straight.
class ShownPicture : public ShownSurface {
public:
    qint32 Point(double x, double y) const override;
    void PSet(int x, int y, qint32 colour) override;
    void Cls() override;
    int PixelWidth() const override { return m_pixels.width(); }
    int PixelHeight() const override { return m_pixels.height(); }
    void SetPixelSize(int width, int height) override;
    // A copy taken of it keeps what it held: the next change writes into pixels of its own.
    const QImage& Painted() const override { return m_pixels; }
    // Shows where the pixels are next cleared.
    void SetBackground(qint32 packed) override { m_background = RgbFromPacked(packed); }
    void SetChanged(std::function<void()> changed) override { m_changed = std::move(changed); }

    // The picture drawn under everything; the pixels are cleared at its size in logical pixels
    // when fitted, at their own size otherwise.
    enum class Size { FitPicture, Keep };
    void SetPicture(const QImage& picture, Size size);

    // Row y of the pixels (0xffRRGGBB), inside the picture.
    std::span<const QRgb> Row(int y) const {
        return {reinterpret_cast<const QRgb*>(m_pixels.constScanLine(y)), size_t(PixelWidth())};
    }
    // Calls edit(y, row) for every row to set its pixels in place, then tells of the change once.
    template <typename Edit>
    void EditRows(Edit edit) {
        for (int y = 0; y < PixelHeight(); ++y)
            edit(y, std::span<QRgb>(reinterpret_cast<QRgb*>(m_pixels.scanLine(y)),
                                    size_t(PixelWidth())));
        changed();
    }

private:
    QImage blank(int width, int height) const;
    void changed() {
        if (m_changed) m_changed();
    }

    QImage m_pixels{0, 0, QImage::Format_RGB32};
    QImage m_picture;
    QRgb m_background = 0xFFFFFFFFu;
    std::function<void()> m_changed;
};
