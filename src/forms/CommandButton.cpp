/*
 * Builds a push button under its parent, its place and size converted from twips: at 96 dpi, 73 x
 * 25 pixels.
 */
#include "forms/CommandButton.h"

#include "forms/Forms.h"

#include <QPushButton>

QPushButton* MakeCommandButton(QWidget* parent, const QString& name, const QString& caption,
                               double leftTwips, double topTwips) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    Forms::PlaceTwips(button, leftTwips, topTwips, 1095, 375);
    return button;
}
