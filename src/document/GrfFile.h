#pragma once

#include <QString>

struct GrfRecord;

namespace Functions {
void ReadGrfFile();  // throws Failure when the text cannot be parsed
qint16 WriteGrfFile(const QString& path);

// ReadGrfFile, telling whether the file became the document.
bool ReadGrfDocument();

// Makes the record the document's image, name and device, with the file length given.
void StoreGrfRecord(const GrfRecord& record, qint32 fileLength);
}  // namespace Functions
