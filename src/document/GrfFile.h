#pragma once

#include "document/GrfParser.h"
#include "document/Refusal.h"
#include "files/ExclusiveFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace Functions {

// The bytes that WriteGrfFile writes for the document as it is now: a "~DG" command with the
// data as held.
QByteArray GrfFileBytes();

// A GRF file read and parsed, not yet the document.
struct GrfFileRead {
    QList<Refusal> Refusals;  // what the parse tells, in its order
    bool Stopped = false;     // the text cannot be parsed
    std::optional<GrfRecord> Record;
    qint32 FileLength = 0;
    FileStamp Stamp;
};
// Reads the file named by path under the busy sign. Throws Failure when it cannot be read.
GrfFileRead ReadGrfFileOf(const QString& path);
// Makes what was read of path the document, shown, once its refusals were told. Throws Failure
// when the parse stopped; false when the checks refused the file.
bool TakeGrfFileRead(const QString& path, const GrfFileRead& read);

// The question to ask before a save replaces path, which another program changed since the
// document was last read from or saved to it; none when it did not.
std::optional<Refusal> ReplaceChangedFileQuestion(const QString& path);
// What a save that could not write path tells.
Refusal SaveFailedRefusal(const QString& path);
// Writes text to path through the safe writer, as the document's file now: its mark goes and
// the view follows. Its refusal when it could not.
std::optional<Refusal> SaveGrfText(const QString& path, const QByteArray& text);
// The same as an export: the document's file, its mark and the title stay.
std::optional<Refusal> ExportGrfText(const QString& path, const QByteArray& text);

// Whether FilePath names the file that the document was last read from or saved to.
bool DocumentHasItsFile();
// The document has no file of its own yet, nor a job it came out of: it was imported.
void ForgetDocumentFile();

// Makes the record the document's image, name and device, with the file length given.
void StoreGrfRecord(const GrfRecord& record, qint32 fileLength);
}  // namespace Functions
