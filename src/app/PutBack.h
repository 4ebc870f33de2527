#pragma once

struct GraphicReplacement;

namespace Functions {

// The document as the graphic that takes the place of a job's: its dots, device and name.
GraphicReplacement DocumentAsReplacement();

// Whether the document is a graphic that came out of a label job that is still known.
bool CanPutBackIntoJob();

// Put Back into Job: writes the job again with the document in its graphic's place. An export:
// the document, its title, its mark and its history stay as they were.
void PutBackIntoJob();

}  // namespace Functions
