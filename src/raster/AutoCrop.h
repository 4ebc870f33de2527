#pragma once

namespace Functions {
// Cuts the white margins off the shown image, or says why there is nothing to cut.
void AutoCrop();
}  // namespace Functions
