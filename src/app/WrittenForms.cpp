/*
 * Writes the document in each of its forms, to a file, to bytes or to the clipboard. One table
 * ties a form to its command-line name, its extension and its place in the Save dialog. Forms that
 * save the document go through WriteGrfText and are remembered in g_savedForm, which
 * FormOfDocumentFile reads; labels, fields and bitmaps are exports and leave it alone.
 */
#include "app/WrittenForms.h"

#include "document/FileTests.h"
#include "document/GrfFile.h"
#include "document/PathNames.h"
#include "document/VarGlobais.h"
#include "files/Failure.h"
#include "files/SafeWrite.h"
#include "forms/Forms.h"
#include "forms/ShownProcedures.h"
#include "raster/PictureFiles.h"
#include "raster/ShownImage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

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
// The first rows of kForms are the dialog's types, so a new type goes before the gf row and raises
// this number.
constexpr int kSaveTypes = 5;

// The file last saved in a form other than plain hex, and that form.
struct SavedForm {
    QString path;
    GraphicForm form;
};
// One file is remembered at a time; saving another file in such a form replaces it.
std::optional<SavedForm> g_savedForm;

// The result of the search is used untested, so every GraphicForm needs a row in kForms.
const FormNames& namesOf(GraphicForm form) {
    return *std::find_if(std::begin(kForms), std::end(kForms),
                         [form](const FormNames& names) { return names.form == form; });
}

// A bitmap that was not written is reported as a failed save is; it leaves nothing half-written.
bool exportBitmap(const QString& path) {
    try {
        PictureFiles::SaveBitmap(ShownImage::Document().Painted(), path);
        return true;
    } catch (const Failure&) {
        Forms::MsgBox(Functions::SaveFailedRefusal(path));
        return false;
    }
}

}  // namespace

namespace Functions {

std::optional<GraphicForm> FormOfSaveType(int filterIndex) {
    // The dialog counts from 1 and the table from 0: index 3 gives row 2, Z64, while 0 and 6 give
    // none.
    if (filterIndex < 1 || filterIndex > kSaveTypes) return std::nullopt;
    return kForms[filterIndex - 1].form;
}

std::optional<GraphicForm> FormNamed(const QString& name) {
    for (const FormNames& names : kForms)
        if (name == QLatin1String(names.name)) return names.form;
    return std::nullopt;
}

QString ExtensionOfForm(GraphicForm form) { return QString::fromLatin1(namesOf(form).extension); }

bool SavesTheDocument(GraphicForm form) {
    return form == GraphicForm::Hex || form == GraphicForm::Z64 || form == GraphicForm::Repeat;
}

GraphicForm FormOfDocumentFile() {
    if (g_savedForm && g_savedForm->path == VarGlobais::FilePath) return g_savedForm->form;
    return GraphicForm::Hex;
}

qsizetype CopyGraphicField() {
    const QString field = QString::fromLatin1(DocumentGraphicField());
    QGuiApplication::clipboard()->setText(field);
    return field.size();
}

QString CopiedFieldMessage(qsizetype characters) {
    // The locale is fixed, so 12345 reads "12,345" whatever the system's language.
    return QStringLiteral("Copied a ^GF field of %1 characters.")
        .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(qint64(characters)));
}

QByteArray DocumentBytesInForm(GraphicForm form, FieldOrigin origin) {
    if (form == GraphicForm::Bitmap)
        return PictureFiles::BitmapBytes(ShownImage::Document().Painted());
    return DocumentInForm(form, origin);
}

bool WriteDocumentInForm(GraphicForm form, const QString& path, FieldOrigin origin) {
    switch (form) {
    case GraphicForm::Bitmap:
        return exportBitmap(path);
    case GraphicForm::Label:
    case GraphicForm::Field:
        return ExportText(path, DocumentInForm(form, origin));
    case GraphicForm::Hex:
    case GraphicForm::Z64:
    case GraphicForm::Repeat:
        break;
    }
    if (WriteGrfText(path, DocumentInForm(form)) != 0) return false;
    // Noted only after the write succeeded. A hex save forgets the form if it went to the
    // remembered path; one to another path leaves it.
    if (form != GraphicForm::Hex) g_savedForm = SavedForm{path, form};
    else if (g_savedForm && g_savedForm->path == path) g_savedForm.reset();
    return true;
}

bool WriteDocumentToNamedPath(GraphicForm form, const QString& path, bool existed,
                              FieldOrigin origin) {
    if (FileIsProtected(path) != 0) {
        Forms::MsgBox(QStringLiteral("The file ") + FileNameOfPath(path) +
                          QStringLiteral(" is protected."),
                      Forms::StyleCritical, QStringLiteral("Save File As"));
        return false;
    }
    // Done after the protected test, which may have made the file, and only for a new name, so
    // that an existing empty file is not removed.
    if (!existed) RemoveEmptyFile(path);
    return WriteDocumentInForm(form, path, origin);
}

}  // namespace Functions
