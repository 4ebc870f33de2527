#pragma once

#include "dotwright.h"

#include <QList>

// A surface of packed colours held in memory, one row after the other.
class GridSurface : public Surface {
public:
    GridSurface(int width, int height, qint32 fill = kWhite)
        : m_width(width), m_height(height), m_pixels(qsizetype(width) * height, fill) {}

    qint32 Point(double x, double y) const override {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return -1;
        return m_pixels[qsizetype(y) * m_width + qsizetype(x)];
    }
    void PSet(int x, int y, qint32 colour) override {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
        ++m_writes[qsizetype(y) * m_width + x];
        m_pixels[qsizetype(y) * m_width + x] = colour;
    }
    void Cls() override {}
    int PixelWidth() const override { return m_width; }
    int PixelHeight() const override { return m_height; }

    // How often each pixel was set, to show that every pixel is visited once.
    int WritesAt(int x, int y) const { return m_writes.value(qsizetype(y) * m_width + x); }

private:
    int m_width;
    int m_height;
    QList<qint32> m_pixels;
    QHash<qsizetype, int> m_writes;
};
