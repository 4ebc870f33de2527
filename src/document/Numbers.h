#pragma once

#include "forms/Rounding.h"

#include <QString>
#include <optional>

// How typed and stored numbers are read, and how reals go into integers.
namespace Numbers {

// The number a text begins with: leading blanks skipped, an optional sign, digits with a point,
// an optional exponent, or a whole number after "&H" (hexadecimal) or "&O" (octal).
// A text that does not begin with a number reads as 0.
double LeadingNumber(const QString& text);

// The value rounded halves to even, when it fits the integer type.
std::optional<qint16> ToInt16(double value);
std::optional<qint32> ToInt32(double value);

}  // namespace Numbers
