/*
 * Estimates the length from the current VarGlobais fields, counting two characters for each data
 * byte.
 */
#include "document/FileLength.h"

#include "document/VarGlobais.h"

namespace Functions {

qint32 EstimatedFileLength() {
    using namespace VarGlobais;
    return qint32(DeviceCode.size() + 14 + InternalName.size()) + 2 * DataBytes;
}

}  // namespace Functions
