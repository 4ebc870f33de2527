/*
 * Ties each written form to its command-line name, its extension and its place in the Save dialog,
 * all through the kForms table, and writes the document in the form chosen. A bitmap is painted
 * from the shown image; the other forms get their bytes from DocumentInForm. Writing then goes one
 * of three ways: bitmap export, text export or a save of the document.
 */
#include "raster/FormFiles.h"

#include "document/FileTests.h"
#include "document/GrfFile.h"
#include "document/PathNames.h"
#include "files/Failure.h"
#include "raster/PictureFiles.h"
#include "raster/ShownImage.h"

#include <algorithm>

namespace {

struct FormNames {
    GraphicForm form;
    const char* name;
    const char* extension;
};

// In the order of the Save dialog's types, then the forms only the command line writes.
constexpr FormNames kForms[] = {
    {GraphicForm::Hex, "hex", ".grf"},    {GraphicForm::Bitmap, "bmp", ".bmp"},
    {GraphicForm::Z64, "z64", ".grf"},    {GraphicForm::Repeat, "repeat", ".grf"},
    {GraphicForm::Label, "zpl", ".zpl"},  {GraphicForm::Field, "gf", ".zpl"},
};
// Counts the leading entries of kForms that the dialog offers, so a form added for the dialog must
// go before the Field entry and raise this number.
constexpr int kSaveTypes = 5;

// The search result is dereferenced unchecked, so every GraphicForm value needs its entry in
// kForms.
const FormNames& namesOf(GraphicForm form) {
    return *std::find_if(std::begin(kForms), std::end(kForms),
                         [form](const FormNames& names) { return names.form == form; });
}

// A bitmap that was not written is reported as a failed save is; it leaves nothing half-written.
std::optional<Refusal> exportBitmap(const QString& path) {
    try {
        PictureFiles::SaveBitmap(ShownImage::Document().Painted(), path);
        return std::nullopt;
    } catch (const Failure&) {
        return Functions::SaveFailedRefusal(path);
    }
}

}  // namespace

namespace Functions {

std::optional<GraphicForm> FormOfSaveType(int filterIndex) {
    // Index 1 is Hex and 5 is Label; 0 and 6 give no form, though kForms has a sixth entry.
    if (filterIndex < 1 || filterIndex > kSaveTypes) return std::nullopt;
    return kForms[filterIndex - 1].form;
}

std::optional<GraphicForm> FormNamed(const QString& name) {
    for (const FormNames& names : kForms)
        if (name == QLatin1String(names.name)) return names.form;
    return std::nullopt;
}

// Three forms share ".grf", so an extension alone does not tell the form.
QString ExtensionOfForm(GraphicForm form) { return QString::fromLatin1(namesOf(form).extension); }

bool SavesTheDocument(GraphicForm form) {
    return form == GraphicForm::Hex || form == GraphicForm::Z64 || form == GraphicForm::Repeat;
}

QByteArray DocumentBytesInForm(GraphicForm form, FieldOrigin origin) {
    // The bitmap must branch off here, because DocumentInForm asserts on it and returns no bytes.
    if (form == GraphicForm::Bitmap)
        return PictureFiles::BitmapBytes(ShownImage::Document().Painted());
    return DocumentInForm(form, origin);
}

std::optional<Refusal> FormReplaceQuestion(GraphicForm form, const QString& path) {
    if (form == GraphicForm::Bitmap) return std::nullopt;
    return ReplaceChangedFileQuestion(path);
}

std::optional<Refusal> WriteDocumentForm(GraphicForm form, const QString& path,
                                         FieldOrigin origin) {
    switch (form) {
    case GraphicForm::Bitmap:
        return exportBitmap(path);
    case GraphicForm::Label:
    case GraphicForm::Field:
        return ExportGrfText(path, DocumentInForm(form, origin));
    case GraphicForm::Hex:
    case GraphicForm::Z64:
    case GraphicForm::Repeat:
        break;
    }
    // Only the three GRF forms get here; they take no origin, so none is passed on.
    return SaveGrfText(path, DocumentInForm(form));
}

std::optional<Refusal> NamedPathRefusal(const QString& path) {
    if (FileIsProtected(path) == 0) return std::nullopt;
    return Refusal{QStringLiteral("The file ") + FileNameOfPath(path) +
                       QStringLiteral(" is protected."),
                   Refusal::Critical, QStringLiteral("Save File As")};
}

}  // namespace Functions
