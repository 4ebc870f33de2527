#pragma once

#include <QString>

namespace Functions {
void FillNibbleBits();
QString HexToBits(const QString& text);
QString BitsToHex(const QString& bits);
}  // namespace Functions
