/*
 * Packs a converted picture into the document's hex data, either for the open document or as a new
 * one. Both kinds of picture share the templates, and the results go to the VarGlobais globals.
 */
#include "tones/PictureToGrf.h"

#include "document/DocumentView.h"
#include "document/PathNames.h"
#include "document/VarGlobais.h"
#include "raster/DotBits.h"
#include "raster/NewImage.h"
#include "raster/ShownPicture.h"

namespace {

template <typename Picture>
void storeTopRows(const Picture& picture) {
    using namespace VarGlobais;
    const DocumentView::Busy busy;
    const qint32 width = picture.PixelWidth();
    StoreNewImage(DotBits::Read(picture, width, ImageHeight).Hex(), PaddedRowWidth(width),
                  ImageHeight);
}

template <typename Picture>
void transfer(const Picture& picture) {
    using namespace VarGlobais;
    Modified = 1;
    ConvertStatus = kConverterTransferred;
    // The folder stays and the name is remade, so InternalName below comes from the new path, not
    // the picture's.
    FilePath = Functions::FolderOfPath(FilePath) + Functions::MakeInternalName(FilePath) +
               QStringLiteral(".grf");
    InternalName = Functions::MakeInternalName(FilePath);
    DeviceCode.clear();
    // Must come before storeTopRows, which takes ImageHeight as the number of rows to pack.
    ImageHeight = qint16(picture.PixelHeight());
    storeTopRows(picture);
}

}  // namespace

namespace Functions {

void PictureToGrf(const Surface& picture) { storeTopRows(picture); }

void PictureToGrf(const ShownPicture& picture) { storeTopRows(picture); }

void TransferPicture(const Surface& picture) { transfer(picture); }

void TransferPicture(const ShownPicture& picture) { transfer(picture); }

}  // namespace Functions
