#pragma once

// The dots of the label jobs that the e2e drivers make, as rows of "#" (black) and ".".

#include <QByteArray>
#include <QStringList>

// Asymmetric, 24 x 11, with a white margin on every side and a partly white last byte column.
inline QStringList ArrowRows() {
    return {
        QStringLiteral("........................"), QStringLiteral("..##########............"),
        QStringLiteral("..##...................."), QStringLiteral("..##......##............"),
        QStringLiteral("..########.##..........."), QStringLiteral("..##.........##........."),
        QStringLiteral("..##..........##..#....."), QStringLiteral("..##.........##...##...."),
        QStringLiteral("..##......###.....###..."), QStringLiteral("..##..............####.."),
        QStringLiteral("........................"),
    };
}

// The rows packed eight dots a byte, the leftmost dot the high bit.
inline QByteArray PackedBytes(const QStringList& rows) {
    QByteArray bytes;
    for (const QString& row : rows)
        for (qsizetype start = 0; start < row.size(); start += 8) {
            int byte = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (row[start + bit] == u'#') byte |= 0x80 >> bit;
            bytes += char(byte);
        }
    return bytes;
}

inline QByteArray HexOfRows(const QStringList& rows) { return PackedBytes(rows).toHex().toUpper(); }

// The bits of the bytes, bytesPerRow bytes a row, the high bit first.
inline QStringList RowsOfBytes(const QByteArray& bytes, int bytesPerRow) {
    QStringList rows;
    for (qsizetype start = 0; start + bytesPerRow <= bytes.size(); start += bytesPerRow) {
        QString row;
        for (int b = 0; b < bytesPerRow; ++b)
            for (int bit = 7; bit >= 0; --bit) row += (quint8(bytes[start + b]) >> bit & 1) ? u'#' : u'.';
        rows << row;
    }
    return rows;
}
