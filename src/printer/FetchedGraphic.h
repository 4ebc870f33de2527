#pragma once

#include "document/GrfParser.h"

namespace Functions {

// Makes a graphic fetched from a printer, read as the GRF reader reads a file, the document as a
// label job's graphic is opened: a new, unsaved document named after the graphic, with its
// stored device and name and no file of its own.
void OpenFetchedGraphic(const GrfRecord& record);

}  // namespace Functions
