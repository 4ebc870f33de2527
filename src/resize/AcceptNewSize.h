#pragma once

namespace Functions {
// Whether the percentages make an image that may be built; when not, the user is told why.
bool AcceptNewSize(double widthPercent, double heightPercent);
}  // namespace Functions
