#pragma once

#include <QString>

// The dots of a row once it is completed with white dots on the right to whole bytes.
constexpr qint32 PaddedRowWidth(qint32 rowLength) {
    return rowLength > 0 ? (rowLength + 7) / 8 * 8 : 0;
}

namespace RowPacking {
inline constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
}

// Packs rowCount rows of rowLength dots into hex text: four dots a digit, the leftmost dot the
// most significant bit, each row completed with white dots to PaddedRowWidth. dotAt(row,
// column) tells whether a dot is black; it is asked row by row, left to right, once a dot.
template <typename DotAt>
QString PackRows(qint32 rowCount, qint32 rowLength, DotAt dotAt) {
    const qint32 digitsPerRow = PaddedRowWidth(rowLength) / 4;
    const qint32 wholeDigits = qMax(rowLength, 0) / 4;
    QString hex(qsizetype(qMax(rowCount, 0)) * digitsPerRow, Qt::Uninitialized);
    char16_t* digit = reinterpret_cast<char16_t*>(hex.data());
    for (qint32 row = 0; row < rowCount; ++row) {
        qint32 column = 0;
        for (qint32 whole = 0; whole < wholeDigits; ++whole, column += 4) {
            // Each dot has its own bit, so the four are worked out side by side.
            int bits = dotAt(row, column) ? 8 : 0;
            bits |= dotAt(row, column + 1) ? 4 : 0;
            bits |= dotAt(row, column + 2) ? 2 : 0;
            bits |= dotAt(row, column + 3) ? 1 : 0;
            *digit++ = RowPacking::kHexDigits[bits];
        }
        // The digits that end the row hold white dots past its end.
        for (qint32 last = wholeDigits; last < digitsPerRow; ++last) {
            int bits = 0;
            for (int dot = 0; dot < 4; ++dot, ++column)
                bits = bits * 2 + (column < rowLength && dotAt(row, column) ? 1 : 0);
            *digit++ = RowPacking::kHexDigits[bits];
        }
    }
    return hex;
}
