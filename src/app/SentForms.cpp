/*
 * Turns the printer's send forms into the document's graphic forms, so that a send is built by
 * DocumentInForm.
 */
#include "app/SentForms.h"

#include "raster/DocumentForms.h"

namespace {

GraphicForm graphicForm(SendForm form) {
    switch (form) {
    case SendForm::Z64: return GraphicForm::Z64;
    case SendForm::Repeat: return GraphicForm::Repeat;
    case SendForm::Hex: break;
    }
    return GraphicForm::Hex;
}

}  // namespace

QByteArray GraphicInSendForm(SendForm form) { return Functions::DocumentInForm(graphicForm(form)); }

// The match is exact, in lower case; another name gives nullopt.
std::optional<SendForm> SendFormNamed(const QString& name) {
    if (name == QStringLiteral("hex")) return SendForm::Hex;
    if (name == QStringLiteral("z64")) return SendForm::Z64;
    if (name == QStringLiteral("repeat")) return SendForm::Repeat;
    return std::nullopt;
}
