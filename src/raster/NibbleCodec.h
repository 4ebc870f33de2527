#pragma once

#include <QString>

#include <array>

namespace Functions {
// The value of a hex digit "0"-"9", "A"-"F" or "a"-"f"; any other character repeats the previous
// one.
inline int NibbleOf(QChar c, int previous) {
    // A table rather than comparisons: on a busy picture the digits and the letters alternate
    // at random, which no branch predicts.
    static constexpr auto values = [] {
        std::array<qint8, 128> table{};
        table.fill(-1);
        for (int digit = 0; digit < 10; ++digit) table[size_t('0' + digit)] = qint8(digit);
        for (int letter = 0; letter < 6; ++letter) {
            table[size_t('A' + letter)] = qint8(10 + letter);
            table[size_t('a' + letter)] = qint8(10 + letter);
        }
        return table;
    }();
    const int value = c.unicode() < values.size() ? values[c.unicode()] : -1;
    return value >= 0 ? value : previous;
}

void FillNibbleBits();
QString HexToBits(const QString& text);
QString BitsToHex(const QString& bits);
}  // namespace Functions
