#pragma once

#include "document/Refusal.h"

#include <optional>

namespace Functions {
// Cuts the white margins off the shown image; when there is nothing to cut, says why instead.
std::optional<Refusal> CropToBlackDots();
}  // namespace Functions
