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

// What ConvertStatus holds: the converter left the document as it was, put a picture into it,
// or is closing without one.
inline constexpr qint16 kConverterLeftDocument = 0;
inline constexpr qint16 kConverterTransferred = 1;
inline constexpr qint16 kConverterClosing = -5;
}  // namespace VarGlobais
