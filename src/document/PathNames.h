#pragma once

#include <QString>

namespace Functions {
QString FileNameOfPath(const QString& path);
QString FolderOfPath(const QString& path);
QString MakeInternalName(const QString& path);
// Whether MakeInternalName leaves out characters of the file's name past its eighth.
bool MakeInternalNameCuts(const QString& path);
}  // namespace Functions
