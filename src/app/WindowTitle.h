#pragma once

namespace Functions {
void UpdateTitle();
void FitWindowToImage();
// The document now shown was just opened: its undo history starts afresh, with the document
// counted as saved unless it is marked modified. Every way of opening a document calls it.
void DocumentOpened();
}  // namespace Functions
