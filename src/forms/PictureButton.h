#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

// A borderless button that shows an icon, placed and sized in twips.
QAbstractButton* MakePictureButton(QWidget* parent, const QString& name, const QString& iconPath,
                                   const QString& toolTip, double leftTwips, double topTwips,
                                   double sizeTwips = 495);
