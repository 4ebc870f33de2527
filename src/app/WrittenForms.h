#pragma once

#include "raster/DocumentForms.h"

#include <QString>

#include <optional>

namespace Functions {

// The form of each type of the Save dialog, counted from 1 in its list.
std::optional<GraphicForm> FormOfSaveType(int filterIndex);
// The form the command line names: hex, z64, repeat, zpl, bmp or gf.
std::optional<GraphicForm> FormNamed(const QString& name);

// The extension a save in the form gives its file: ".grf", ".zpl" or ".bmp".
QString ExtensionOfForm(GraphicForm form);
// Whether writing the form saves the document; the others are exports.
bool SavesTheDocument(GraphicForm form);

// The bytes the document is written as in the form, the bitmap from the image as shown, a
// label's field at the origin. Passes on a Failure of the bitmap's encoder.
QByteArray DocumentBytesInForm(GraphicForm form, FieldOrigin origin = {});

// Writes the document to path in the form, the bitmap from the image as shown, replacing a
// file only once the new one is whole. A save of the document clears its mark; its path is the
// caller's to set. Shows the writer's message when it fails; returns whether it wrote.
bool WriteDocumentInForm(GraphicForm form, const QString& path, FieldOrigin origin = {});

// Writes the document in the form to a path the user named, where a file existed (existed) or
// not: a protected path gets its message; the empty file that the protected test leaves at a
// new name is removed first, so that a failed write leaves none.
bool WriteDocumentToNamedPath(GraphicForm form, const QString& path, bool existed,
                              FieldOrigin origin = {});

// The form in which the document's file was last saved here: Hex unless the Save dialog gave that
// file another form, which a later save of it without the dialog keeps.
GraphicForm FormOfDocumentFile();

// Puts the label's graphic field of the document on the clipboard as text, to paste into a label,
// and gives the number of its characters.
qsizetype CopyGraphicField();

// What the window says of a copy of that many characters.
QString CopiedFieldMessage(qsizetype characters);

}  // namespace Functions
