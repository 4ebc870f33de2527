#include "import/PictureToGrf.h"

#include "document/FileLength.h"
#include "document/PathNames.h"
#include "document/VarGlobais.h"
#include "forms/Forms.h"
#include "forms/MainWindowLink.h"
#include "raster/DotBits.h"

namespace Functions {

void PictureToGrf(const Surface& picture) {
    using namespace VarGlobais;
    const Forms::BusyCursor busy(MainWindowLink::Widget());
    const qint32 width = picture.PixelWidth();
    const qint32 paddedWidth = PaddedRowWidth(width);
    HexData = DotBits::Read(picture, width, ImageHeight).Hex();
    DataBytes = qint32(HexData.size() / 2);
    ImageWidth = paddedWidth;
    BytesPerRow = qint16(paddedWidth / 8);
    FileLength = EstimatedFileLength();
}

void TransferPicture(const Surface& picture) {
    using namespace VarGlobais;
    Modified = 1;
    ConvertStatus = 1;
    FilePath = FolderOfPath(FilePath) + MakeInternalName(FilePath) + QStringLiteral(".grf");
    InternalName = MakeInternalName(FilePath);
    DeviceCode.clear();
    ImageHeight = qint16(picture.PixelHeight());
    PictureToGrf(picture);
}

}  // namespace Functions
