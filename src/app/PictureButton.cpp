/*
 * Makes the two kinds of button that the windows use, placed in twips by Forms::PlaceTwips. The
 * parent owns each button, and its object name lets other code find it with findChild.
 */
#include "app/PictureButton.h"

#include "app/Forms.h"

#include <QIcon>
#include <QPushButton>
#include <QToolButton>

QAbstractButton* MakePictureButton(QWidget* parent, const QString& name, const QString& iconPath,
                                   const QString& toolTip, double leftTwips, double topTwips,
                                   double sizeTwips) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    button->setIcon(QIcon(iconPath));
    Forms::PlaceTwips(button, leftTwips, topTwips, sizeTwips, sizeTwips);
    // Reads the width in pixels, so it must follow the placement: a button 33 pixels wide gets an
    // icon of 27.
    const int iconSide = qMax(1, button->width() - 6);
    button->setIconSize(QSize(iconSide, iconSide));
    return button;
}

QPushButton* MakeCommandButton(QWidget* parent, const QString& name, const QString& caption,
                               double leftTwips, double topTwips) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    Forms::PlaceTwips(button, leftTwips, topTwips, 1095, 375);
    return button;
}
