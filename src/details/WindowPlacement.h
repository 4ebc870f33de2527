#pragma once

#include <QString>
#include <Qt>

class QDialog;
class QLabel;
class QWidget;

// What the details window and its editors share: their frame, their place and their labels.
namespace DetailsWindows {

// A fixed single border with a close box and nothing else.
constexpr Qt::WindowFlags kDialogFlags =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

void CentreOnOwner(QDialog* dialog);

// A plain-text label one line high, placed in twips.
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& caption, double left,
                 double top, double width);

}  // namespace DetailsWindows
