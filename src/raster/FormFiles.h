#pragma once

#include "document/Refusal.h"
#include "raster/DocumentForms.h"

#include <QByteArray>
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

// The question asked before the form is written over a file changed since it was seen; the
// bitmap asks none.
std::optional<Refusal> FormReplaceQuestion(GraphicForm form, const QString& path);
// Writes the document to path in the form, replacing a file only once the new one is whole: a
// save of the document clears its mark, the others are exports. Its refusal when it could not.
std::optional<Refusal> WriteDocumentForm(GraphicForm form, const QString& path,
                                         FieldOrigin origin = {});
// The refusal of a path the user named for a save that is protected; none when it is not.
std::optional<Refusal> NamedPathRefusal(const QString& path);

}  // namespace Functions
