#pragma once

namespace Functions {

// Whether the document is a graphic that came out of a label job that is still known.
bool CanPutBackIntoJob();

// Put Back into Job: writes the job again with the document in its graphic's place. An export:
// the document, its title, its mark and its history stay as they were.
void PutBackIntoJob();

}  // namespace Functions
