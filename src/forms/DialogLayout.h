#pragma once

#include <QString>
#include <Qt>

class QDialog;
class QLabel;
class QWidget;

// What small dialogs share: their place by their owner, and one-line labels.
namespace DialogLayout {

void CentreOnOwner(QDialog* dialog);

// Beside the owner's window where its screen has room, so that the owner stays in sight.
void BesideOwner(QDialog* dialog);

// A plain-text label one line high, placed in twips.
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& caption, double left,
                 double top, double width);

// The same for a label of another kind, made by the caller on its parent.
QLabel* SetUpLabel(QLabel* label, const QString& name, const QString& caption, double left,
                   double top, double width);

}  // namespace DialogLayout
