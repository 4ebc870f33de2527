#pragma once

#include "document/DocumentFields.h"

#include <QString>
#include <array>

// The one open document, the hand-over flags of the modal windows and the nibble table.
namespace VarGlobais {
extern QString FilePath;
// The document's fields other than its path, held once: each name below is one of them, and
// undo takes and puts back the whole record.
extern DocumentFields Fields;
inline QString& DeviceCode = Fields.DeviceCode;
inline QString& InternalName = Fields.InternalName;
inline QString& HexData = Fields.HexData;
inline qint32& DataBytes = Fields.DataBytes;
inline qint32& FileLength = Fields.FileLength;
inline qint16& BytesPerRow = Fields.BytesPerRow;
inline qint16& ImageHeight = Fields.ImageHeight;
inline double& ImageWidth = Fields.ImageWidth;
extern qint16 Modified;
extern qint16 ConvertStatus;
extern qint16 ColorTolerance;
extern qint16 ResizeDone;
extern std::array<QString, 16> NibbleBits;

// What ConvertStatus holds: the converter left the document as it was, put a picture into it,
// or is closing without one.
inline constexpr qint16 kConverterLeftDocument = 0;
inline constexpr qint16 kConverterTransferred = 1;
inline constexpr qint16 kConverterClosing = -5;
}  // namespace VarGlobais
