#pragma once

#include <QString>

namespace Functions {

// A size in dots as "WxH".
QString SizeInDots(double width, double height);
// A size in dots as millimetres at a resolution: "W,WWxH,HH mm", each side by DotsToMm.
QString SizeInMm(double width, double height, qint16 dotsPerMm);

}  // namespace Functions
