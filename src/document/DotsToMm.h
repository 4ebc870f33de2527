#pragma once

#include <QString>

namespace Functions {
// A length in dots as millimetres: a comma, two decimals cut off, no "0" before the comma below
// 1 mm ("2,00", "12,62", ",37").
QString DotsToMm(double dots, qint16 dotsPerMm);
}  // namespace Functions
