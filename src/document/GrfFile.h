#pragma once

#include <QString>

namespace Functions {
void ReadGrfFile();  // throws Failure when the text cannot be parsed
qint16 WriteGrfFile(const QString& path);

// ReadGrfFile, telling whether the file became the document.
bool ReadGrfDocument();
}  // namespace Functions
