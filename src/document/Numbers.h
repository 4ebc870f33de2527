#pragma once

#include <QString>

#include <cmath>
#include <optional>

// How typed and stored numbers are read, and how reals go into integers.
namespace Numbers {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
inline double RoundHalfEven(double value) {
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return std::nearbyint(value);
}

// The number a text begins with: leading blanks skipped, an optional sign, digits with a point,
// an optional exponent, or a whole number after "&H" (hexadecimal) or "&O" (octal).
// A text that does not begin with a number reads as 0.
double LeadingNumber(const QString& text);

// The value rounded halves to even, when it fits the integer type.
std::optional<qint16> ToInt16(double value);
std::optional<qint32> ToInt32(double value);

}  // namespace Numbers
