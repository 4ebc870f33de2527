#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The packing the tests hold the program to, written out dot by dot: four dots a hex digit, the
// first dot in the high bit, rows one after another, each padded with white to whole bytes.

// Whether the dot at (x, y) of hex, rows of width dots, is black.
inline bool DotIsBlack(const QString& hex, qint32 width, qint32 x, qint32 y) {
    const qint32 rowDigits = (width + 7) / 8 * 2;
    const int digit = QString(hex[y * rowDigits + x / 4]).toInt(nullptr, 16);
    return (digit >> (3 - x % 4) & 1) != 0;
}

// Rows of width dots with the dots for which isBlack(x, y) holds black.
template <typename IsBlack>
QString HexOfDots(qint32 width, qint32 height, IsBlack isBlack) {
    const qint32 paddedWidth = (width + 7) / 8 * 8;
    QString hex;
    for (qint32 y = 0; y < height; ++y)
        for (qint32 x = 0; x < paddedWidth; x += 4) {
            int digit = 0;
            for (qint32 dot = x; dot < x + 4; ++dot)
                digit = digit * 2 + (dot < width && isBlack(dot, y));
            hex += QChar(u"0123456789ABCDEF"[digit]);
        }
    return hex;
}

// Rows of hex digits, each the same digit pair repeated.
inline QString RepeatedRows(const QStringList& rowBytes, int bytesPerRow) {
    QString hex;
    for (const QString& pair : rowBytes) hex += pair.repeated(bytesPerRow);
    return hex;
}
