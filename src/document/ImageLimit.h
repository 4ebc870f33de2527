#pragma once

namespace Functions {

// Images are at most this many dots across and down.
constexpr int kMaxImageSide = 600;

constexpr bool WithinImageLimit(double width, double height) {
    return width <= kMaxImageSide && height <= kMaxImageSide;
}

}  // namespace Functions
