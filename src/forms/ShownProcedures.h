#pragma once

#include <QByteArray>
#include <QString>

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
}  // namespace Functions
