#include "forms/DialogLayout.h"

#include "forms/Forms.h"

#include <QDialog>
#include <QLabel>

namespace DialogLayout {

void CentreOnOwner(QDialog* dialog) {
    if (const QWidget* owner = dialog->parentWidget())
        dialog->move(owner->geometry().center() - dialog->rect().center());
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& caption, double left,
                 double top, double width) {
    return SetUpLabel(new QLabel(parent), name, caption, left, top, width);
}

QLabel* SetUpLabel(QLabel* label, const QString& name, const QString& caption, double left,
                   double top, double width) {
    label->setText(caption);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    Forms::PlaceTwips(label, left, top, width, 255);
    return label;
}

}  // namespace DialogLayout
