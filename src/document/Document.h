#pragma once

#include <QtGlobal>

namespace Functions {

// Images are at most this many dots across and down.
constexpr int kMaxImageSide = 600;

// The file length an edited document is estimated at: "~DG", three commas, a five-digit total
// and a three-digit row width around the device, the name and the data, without the line end.
qint32 EstimatedFileLength();

// Title, window size and picture follow the document again.
void ShowChangedDocument();

}  // namespace Functions
