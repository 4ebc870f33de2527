#pragma once

#include "raster/DocumentForms.h"

#include <QString>

#include <functional>
#include <optional>

struct JobScan;
struct PictureToConvert;

// The document of a command of the command line, shown by no window.
namespace BatchDocument {

// Whether the file's last save did not finish: it is then left, with the copy kept before it,
// for the window to choose between, and refused with a line that says so.
bool RefusedAsUnfinished(const QString& file);

// Opens the file as the Open command does, with its messages: a GRF file, or a graphic of a
// label job, the one numbered from 1 in file order or its only one. A picture, or a number the
// file does not hold, is refused with a line that says so. Returns whether it became the
// document.
bool OpenGraphic(const QString& file, std::optional<int> graphicNumber);

// Converts the picture's dots, read as the converter reads them: its size checked, loaded.
using PictureConversion = std::function<void(PictureToConvert& picture)>;

// Opens the picture as the Open command does, with its messages and those of the converter's
// load, converts it and transfers the result to the document as the converter's Transfer does.
// A file that is no picture, or one that cannot be decoded, is refused with a line that says so.
// Returns whether the result became the document.
bool ConvertPicture(const QString& file, const PictureConversion& convert);

// Checks the file as the Open command does, with its messages, and hands the scan of its
// graphics to list: a GRF file's one graphic once it has been read, or a label job's. A
// picture is refused with a line that says so. Returns whether it was listed.
bool ListGraphics(const QString& file, const std::function<void(const JobScan&)>& list);

// Writes the document to path in the form, a label's field at the origin, replacing a file
// there as a save does, without the question: a protected file is refused with the Save
// command's message. Returns whether it wrote.
bool WriteTo(GraphicForm form, const QString& path, FieldOrigin origin = {});

}  // namespace BatchDocument
