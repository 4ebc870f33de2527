#pragma once

#include <cmath>

namespace Numbers {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
inline double RoundHalfEven(double value) {
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return std::nearbyint(value);
}

}  // namespace Numbers
