#pragma once

#include <QString>
#include <array>

// The one open document, the hand-over flags of the modal windows and the nibble table.
namespace VarGlobais {
extern QString FilePath;
extern QString DeviceCode;
extern QString InternalName;
extern QString HexData;
extern qint32 DataBytes;
extern qint32 FileLength;
extern qint16 BytesPerRow;
extern qint16 ImageHeight;
extern qint16 Modified;
extern qint16 ConvertStatus;
extern qint16 ColorTolerance;
extern qint16 ResizeDone;
extern double ImageWidth;
extern std::array<QString, 16> NibbleBits;
}  // namespace VarGlobais
