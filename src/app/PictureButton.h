#pragma once

#include <QString>

class QAbstractButton;
class QPushButton;
class QWidget;

// A borderless button that shows an icon, placed and sized in twips.
QAbstractButton* MakePictureButton(QWidget* parent, const QString& name, const QString& iconPath,
                                   const QString& toolTip, double leftTwips, double topTwips,
                                   double sizeTwips = 495);

// A command button of the standard size, 1095 x 375 twips, placed at its left and top in twips.
QPushButton* MakeCommandButton(QWidget* parent, const QString& name, const QString& caption,
                               double leftTwips, double topTwips);
