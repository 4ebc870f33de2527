#pragma once

#include <QByteArray>
#include <QString>

struct GrfRecord;

namespace Functions {
void ReadGrfFile();  // throws Failure when the text cannot be parsed
qint16 WriteGrfFile(const QString& path);

// The bytes that WriteGrfFile writes for the document as it is now.
QByteArray GrfFileBytes();

// ReadGrfFile, telling whether the file became the document.
bool TryReadGrfFile();

// Whether FilePath names the file that the document was last read from or saved to.
bool DocumentHasItsFile();
// The document has no file of its own yet: it was imported.
void ForgetDocumentFile();

// Makes the record the document's image, name and device, with the file length given.
void StoreGrfRecord(const GrfRecord& record, qint32 fileLength);
}  // namespace Functions
