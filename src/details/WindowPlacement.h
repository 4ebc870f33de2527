#pragma once

#include <QString>
#include <Qt>

class QDialog;
class QLabel;
class QWidget;

// What the details window and its editors share: their place and their labels.
namespace DetailsWindows {

void CentreOnOwner(QDialog* dialog);

// A plain-text label one line high, placed in twips.
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& caption, double left,
                 double top, double width);

// The same for a label of another kind, made by the caller on its parent.
QLabel* SetUpLabel(QLabel* label, const QString& name, const QString& caption, double left,
                   double top, double width);

}  // namespace DetailsWindows
