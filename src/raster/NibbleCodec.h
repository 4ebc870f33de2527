#pragma once

#include <QString>

namespace Functions {
// The value of a hex digit: only "0"-"9" and upper-case "A"-"F" are digits; anything else
// repeats the previous one.
inline int NibbleOf(QChar c, int previous) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F') return c.unicode() - 55;
    return previous;
}

void FillNibbleBits();
QString HexToBits(const QString& text);
QString BitsToHex(const QString& bits);
}  // namespace Functions
