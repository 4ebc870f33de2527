#pragma once

#include "files/ExclusiveFile.h"

#include <QString>

namespace Functions {
qint16 FileIsMissing(const QString& path);
qint16 FileIsProtected(const QString& path);
qint32 GetFileLength(const QString& path);
QString ReadSignature();  // throws Failure when the file cannot be opened

// FileIsProtected, telling which file it found when it is not protected.
qint16 FileIsProtected(const QString& path, FileStamp& checked);
}  // namespace Functions
