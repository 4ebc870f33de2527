/*
 * Converts hex text to bit text, and a group of four bits back to its digit; FillNibbleBits must
 * run before HexToBits, which reads the table it fills.
 */
#include "raster/NibbleCodec.h"

#include "document/VarGlobais.h"

namespace Functions {

void FillNibbleBits() {
    for (int value = 0; value < 16; ++value)
        VarGlobais::NibbleBits[value] = QString::number(value, 2).rightJustified(4, u'0');
}

QString HexToBits(const QString& text) {
    QString bits;
    bits.reserve(text.size() * 4);
    int nibble = 0;
    for (const QChar c : text) {
        nibble = NibbleOf(c, nibble);
        bits += VarGlobais::NibbleBits[nibble];
    }
    return bits;
}

// "1010" adds up as 1, 2, 5, 10 and gives "A"; another length or character gives an empty string.
QString BitsToHex(const QString& bits) {
    if (bits.size() != 4) return {};
    int value = 0;
    for (const QChar c : bits) {
        if (c != u'0' && c != u'1') return {};
        value = value * 2 + (c == u'1');
    }
    return QString(QChar(HexCodec::kUpperDigits[value]));
}

}  // namespace Functions
