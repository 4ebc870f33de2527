#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// Hex digits and the bits and bytes they stand for, two digits a byte, the high nibble first.
namespace HexCodec {

inline constexpr char kUpperDigits[] = "0123456789ABCDEF";

// The value of each character code below 256 as a hex digit of either case; -1 for any other.
inline constexpr auto kDigitValues = [] {
    std::array<qint8, 256> values{};
    values.fill(-1);
    for (int digit = 0; digit < 10; ++digit) values[size_t('0' + digit)] = qint8(digit);
    for (int letter = 0; letter < 6; ++letter) {
        values[size_t('A' + letter)] = qint8(10 + letter);
        values[size_t('a' + letter)] = qint8(10 + letter);
    }
    return values;
}();

// The value of a hex digit "0"-"9", "A"-"F" or "a"-"f"; -1 for any other character.
constexpr int DigitValue(char16_t c) { return c < 256 ? kDigitValues[c] : -1; }

// The two upper-case digits of each byte value.
inline constexpr auto kDigitPairs = [] {
    std::array<std::array<char, 2>, 256> pairs{};
    for (size_t byte = 0; byte < 256; ++byte)
        pairs[byte] = {kUpperDigits[byte >> 4], kUpperDigits[byte & 15]};
    return pairs;
}();

// Two upper-case digits for each byte.
QString UpperDigits(QByteArrayView bytes);
// The same as characters, written from out on, which has room for them; returns their end.
char* WriteUpperDigits(QByteArrayView bytes, char* out);
// The bytes of a text of upper-case digits; none for a text of odd length or with any other
// character, lower-case digits included.
std::optional<QByteArray> BytesOfUpperDigits(QStringView digits);

}  // namespace HexCodec
