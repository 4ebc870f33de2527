/*
 * Splits paths at the platform's separator and derives short internal names.
 */
#pragma once

#include <QString>

namespace Functions {
QString FileNameOfPath(const QString& path);
QString FolderOfPath(const QString& path);
QString MakeInternalName(const QString& path);
}  // namespace Functions
