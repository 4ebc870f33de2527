#pragma once

#include <QByteArray>
#include <QString>

struct GrfRecord;

namespace Functions {
void ReadGrfFile();  // throws Failure when the text cannot be parsed
qint16 WriteGrfFile(const QString& path);

// The bytes that WriteGrfFile writes for the document as it is now: a "~DG" command with the
// data as held.
QByteArray GrfFileBytes();
// WriteGrfFile with the document written as text, one of its forms.
qint16 WriteGrfText(const QString& path, const QByteArray& text);
// Writes text to path as a save writes it, with the question about a file changed meanwhile and
// the writer's message when it fails, but as an export: the document's file, its mark and the
// title stay. Returns whether it wrote.
bool ExportText(const QString& path, const QByteArray& text);

// ReadGrfFile, telling whether the file became the document.
bool TryReadGrfFile();

// Whether FilePath names the file that the document was last read from or saved to.
bool DocumentHasItsFile();
// The document has no file of its own yet, nor a job it came out of: it was imported.
void ForgetDocumentFile();

// Makes the record the document's image, name and device, with the file length given.
void StoreGrfRecord(const GrfRecord& record, qint32 fileLength);
}  // namespace Functions
