#pragma once

namespace Functions {
void UpdateTitle();
void FitWindowToImage();
}  // namespace Functions
