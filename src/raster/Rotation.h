#pragma once

namespace Functions {
// A quarter turn of the shown image, counter-clockwise.
void RotateLeft();
// A quarter turn of the shown image, clockwise.
void RotateRight();
}  // namespace Functions
