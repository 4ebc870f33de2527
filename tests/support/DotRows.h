#pragma once

#include "dotwright.h"

#include <QStringList>

// Dots as rows of text, "#" for a black dot and "." for a white one, so that a failed
// comparison shows the picture.
template <typename IsBlack>
QStringList DotRows(qint32 width, qint32 height, IsBlack isBlack) {
    QStringList rows;
    for (qint32 y = 0; y < height; ++y) {
        QString row;
        for (qint32 x = 0; x < width; ++x) row += isBlack(x, y) ? u'#' : u'.';
        rows << row;
    }
    return rows;
}

inline QStringList DotRows(const DotBits& dots) {
    return DotRows(dots.Width(), dots.Height(),
                   [&](qint32 x, qint32 y) { return dots.IsBlackAt(x, y); });
}
