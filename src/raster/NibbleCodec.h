#pragma once

#include "document/HexCodec.h"

#include <QString>

namespace Functions {
// The value of a hex digit "0"-"9", "A"-"F" or "a"-"f"; any other character repeats the previous
// one.
inline int NibbleOf(QChar c, int previous) {
    const int value = HexCodec::DigitValue(c.unicode());
    return value >= 0 ? value : previous;
}

void FillNibbleBits();
QString HexToBits(const QString& text);
QString BitsToHex(const QString& bits);
}  // namespace Functions
