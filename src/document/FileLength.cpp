#include "document/FileLength.h"

#include "document/VarGlobais.h"

namespace Functions {

qint32 EstimatedFileLength(const DocumentFields& fields) {
    return qint32(fields.DeviceCode.size() + 14 + fields.InternalName.size()) +
           2 * fields.DataBytes;
}

qint32 EstimatedFileLength() { return EstimatedFileLength(VarGlobais::Fields); }

}  // namespace Functions
