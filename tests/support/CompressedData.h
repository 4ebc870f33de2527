#pragma once

#include "document/Crc16.h"

#include <QByteArray>

#include <algorithm>

// Plain upper-case hex data written the ways other programs write it, as fixtures.

// The repeat scheme as a row-by-row writer gives it: a row like the one above is ":", white
// digits at a row's end are ",", and a run of a digit is its count in letters before it. No
// repeat runs past a row's end.
inline QByteArray RepeatSchemeData(const QByteArray& hex, int bytesPerRow) {
    const qsizetype rowDigits = 2 * qsizetype(bytesPerRow);
    QByteArray data;
    for (qsizetype start = 0; start < hex.size(); start += rowDigits) {
        const QByteArray row = hex.mid(start, rowDigits);
        if (start > 0 && row == hex.mid(start - rowDigits, rowDigits)) {
            data += ':';
            continue;
        }
        qsizetype end = row.size();
        while (end > 0 && row[end - 1] == '0') --end;
        for (qsizetype at = 0; at < end;) {
            qsizetype run = 1;
            while (at + run < end && row[at + run] == row[at]) ++run;
            for (qsizetype left = run > 1 ? run : 0; left > 0;) {
                const qsizetype twenties = std::min<qsizetype>(left / 20, 20);
                data += twenties > 0 ? char('g' + twenties - 1) : char('G' + left - 1);
                left -= twenties > 0 ? 20 * twenties : left;
            }
            data += row[at];
            at += run;
        }
        if (end < row.size()) data += ',';
    }
    return data;
}

inline QByteArray WithCrc(const QByteArray& prefix, const QByteArray& base64) {
    return prefix + base64 + ':' + QByteArray::number(Crc16Xmodem(base64), 16).rightJustified(4, '0').toUpper();
}

inline QByteArray Base64Data(const QByteArray& hex) {
    return WithCrc(":B64:", QByteArray::fromHex(hex).toBase64());
}

// qCompress puts the length before a zlib stream; the stream alone is what is written.
inline QByteArray Zlib64Data(const QByteArray& hex) {
    return WithCrc(":Z64:", qCompress(QByteArray::fromHex(hex)).mid(4).toBase64());
}
