/*
 * Stores the hex first and counts its bytes from it, two digits each; the length estimate follows
 * the sizes.
 */
#include "raster/NewImage.h"

#include "document/FileLength.h"
#include "document/VarGlobais.h"

void StoreNewImage(const QString& hex, qint32 paddedWidth, qint32 rowCount) {
    using namespace VarGlobais;
    HexData = hex;
    DataBytes = qint32(HexData.size() / 2);
    BytesPerRow = qint16(paddedWidth / 8);
    ImageWidth = paddedWidth;
    ImageHeight = qint16(rowCount);
    FileLength = Functions::EstimatedFileLength();
}
