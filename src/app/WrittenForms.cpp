#include "app/WrittenForms.h"

#include "document/VarGlobais.h"
#include "files/SafeWrite.h"
#include "forms/Forms.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

namespace {

// The file last saved in a form other than plain hex, and that form.
struct SavedForm {
    QString path;
    GraphicForm form;
};
std::optional<SavedForm> g_savedForm;

}  // namespace

namespace Functions {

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
    return QStringLiteral("Copied a ^GF field of %1 characters.")
        .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(qint64(characters)));
}

bool WriteDocumentInForm(GraphicForm form, const QString& path, FieldOrigin origin) {
    const std::optional<Refusal> question = FormReplaceQuestion(form, path);
    if (question && Forms::MsgBox(*question) == Forms::ResultNo) return false;
    if (const std::optional<Refusal> refused = WriteDocumentForm(form, path, origin)) {
        Forms::MsgBox(*refused);
        return false;
    }
    if (!SavesTheDocument(form)) return true;
    if (form != GraphicForm::Hex) g_savedForm = SavedForm{path, form};
    else if (g_savedForm && g_savedForm->path == path) g_savedForm.reset();
    return true;
}

bool WriteDocumentToNamedPath(GraphicForm form, const QString& path, bool existed,
                              FieldOrigin origin) {
    if (const std::optional<Refusal> refused = NamedPathRefusal(path)) {
        Forms::MsgBox(*refused);
        return false;
    }
    if (!existed) RemoveEmptyFile(path);
    return WriteDocumentInForm(form, path, origin);
}

}  // namespace Functions
