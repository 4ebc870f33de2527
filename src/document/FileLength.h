#pragma once

#include <QtGlobal>

struct DocumentFields;

namespace Functions {

// The file length an edited document is estimated at: "~DG", three commas, a five-digit total
// and a three-digit row width around the device, the name and the data, without the line end.
qint32 EstimatedFileLength(const DocumentFields& fields);
// That of the document as it is now.
qint32 EstimatedFileLength();

}  // namespace Functions
