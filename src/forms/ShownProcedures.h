#pragma once

#include "document/JobPutBack.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The core's procedures as the windows run them: with their refusals and questions shown.
namespace Functions {
void ReadGrfFile();  // throws Failure when the text cannot be parsed
qint16 WriteGrfFile(const QString& path);

// ReadGrfFile, telling whether the file became the document.
bool TryReadGrfFile();
// WriteGrfFile with the document written as text, one of its forms.
qint16 WriteGrfText(const QString& path, const QByteArray& text);
// Writes text to path as a save writes it, with the question about a file changed meanwhile and
// the writer's message when it fails, but as an export: the document's file, its mark and the
// title stay. Returns whether it wrote.
bool ExportText(const QString& path, const QByteArray& text);

// Cuts the white margins off the shown image, or says why there is nothing to cut.
void AutoCrop();

// Writes the job again with its graphic replaced, as a save writes a file and with its messages:
// a job missing or protected is refused, a job changed since it was seen is replaced only after
// the question, a graphic no longer at its place is refused, as is a replacement that the job
// would not give back as written, and a failed write keeps the old job whole. Returns the
// graphic's origin in the job as written; none when nothing was written.
std::optional<JobOrigin> PutGraphicBack(const JobOrigin& origin,
                                        const GraphicReplacement& replacement);
}  // namespace Functions
