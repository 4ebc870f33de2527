#pragma once

#include "document/GrfParser.h"

namespace Functions {

// Makes a graphic fetched from a printer the document, as a label job's graphic is opened: the
// reader's messages first ("Open File"); a record that passed its checks becomes a new, unsaved
// document named after the graphic, with no file of its own. Returns whether it did.
bool OpenFetchedGraphic(const GrfParseResult& parsed);

}  // namespace Functions
