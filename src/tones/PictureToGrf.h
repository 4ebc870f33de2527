#pragma once

class ShownPicture;
class Surface;

namespace Functions {

// Packs the top ImageHeight rows of the picture, a black dot for each exactly black pixel, into
// HexData with its sizes, and re-estimates FileLength.
void PictureToGrf(const Surface& picture);
// The same, reading the rows of the picture the converter shows straight.
void PictureToGrf(const ShownPicture& picture);


// Makes the converted picture the new, unsaved document, named after the picture's file.
void TransferPicture(const Surface& picture);
void TransferPicture(const ShownPicture& picture);

}  // namespace Functions
