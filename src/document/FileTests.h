#pragma once

#include <QString>

namespace Functions {
qint16 FileIsMissing(const QString& path);
qint16 FileIsProtected(const QString& path);
qint32 GetFileLength(const QString& path);
QString ReadSignature();  // throws Failure when the file cannot be opened
}  // namespace Functions
