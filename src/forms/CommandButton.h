#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A command button of the standard size, 1095 x 375 twips, placed at its left and top in twips.
QPushButton* MakeCommandButton(QWidget* parent, const QString& name, const QString& caption,
                               double leftTwips, double topTwips);
