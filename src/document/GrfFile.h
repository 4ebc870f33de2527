#pragma once

#include <QString>

namespace Functions {
void ReadGrfFile();  // throws Failure when the text cannot be parsed
qint16 WriteGrfFile(const QString& path);

// ReadGrfFile, telling whether the file became the document.
bool ReadGrfDocument();

// Whether FilePath names the file that the document was last read from or saved to.
bool DocumentHasItsFile();
// The document has no file of its own yet: it was imported.
void ForgetDocumentFile();
}  // namespace Functions
