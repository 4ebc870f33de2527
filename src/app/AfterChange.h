#pragma once

namespace Functions {

// The caption: the file name of FilePath in brackets, with a mark while Modified.
void UpdateTitle();
// The window grows or shrinks to the image, and the editing buttons appear.
void FitWindowToImage();
// Title, window size and picture follow the document again, in that order.
void ShowChangedDocument();

}  // namespace Functions
