/*
 * Gives the header's extern variables their one definition; numbers start at zero and strings, the
 * table's sixteen included, empty.
 */
#include "document/VarGlobais.h"

namespace VarGlobais {
QString FilePath;
QString DeviceCode;
QString InternalName;
QString HexData;
qint32 DataBytes = 0;
qint32 FileLength = 0;
qint16 BytesPerRow = 0;
qint16 ImageHeight = 0;
qint16 Modified = 0;
qint16 ConvertStatus = 0;
qint16 ColorTolerance = 0;
qint16 ResizeDone = 0;
double ImageWidth = 0;
std::array<QString, 16> NibbleBits;
}  // namespace VarGlobais
