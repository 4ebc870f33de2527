/*
 * Holds program-wide state; OpenFileChecked overwrites FilePath even when it then refuses the
 * file.
 */
#include "document/VarGlobais.h"

namespace VarGlobais {
QString FilePath;
DocumentFields Fields;
qint16 Modified = 0;
qint16 ConvertStatus = 0;
qint16 ColorTolerance = 0;
qint16 ResizeDone = 0;
std::array<QString, 16> NibbleBits;
}  // namespace VarGlobais
