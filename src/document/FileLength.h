#pragma once

#include <QtGlobal>

namespace Functions {

// The file length an edited document is estimated at: "~DG", three commas, a five-digit total
// and a three-digit row width around the device, the name and the data, without the line end.
qint32 EstimatedFileLength();

}  // namespace Functions
