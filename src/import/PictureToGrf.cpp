/*
 * Puts a picture into the document as its image. TransferPicture sets the shared state in
 * VarGlobais first, then PictureToGrf reads the dots by it.
 */
#include "import/PictureToGrf.h"

#include "document/PathNames.h"
#include "document/VarGlobais.h"
#include "forms/Forms.h"
#include "forms/MainWindowLink.h"
#include "raster/DotBits.h"
#include "raster/NewImage.h"

namespace Functions {

void PictureToGrf(const Surface& picture) {
    using namespace VarGlobais;
    const Forms::BusyCursor busy(MainWindowLink::Widget());
    const qint32 width = picture.PixelWidth();
    StoreNewImage(DotBits::Read(picture, width, ImageHeight).Hex(), PaddedRowWidth(width),
                  ImageHeight);
}

void TransferPicture(const Surface& picture) {
    using namespace VarGlobais;
    Modified = 1;
    ConvertStatus = 1;
    FilePath = FolderOfPath(FilePath) + MakeInternalName(FilePath) + QStringLiteral(".grf");
    // FilePath already names the new .grf here.
    InternalName = MakeInternalName(FilePath);
    DeviceCode.clear();
    // Has to come before PictureToGrf, which takes its row count from ImageHeight.
    ImageHeight = qint16(picture.PixelHeight());
    PictureToGrf(picture);
}

}  // namespace Functions
