/*
 * Swallows a plain Escape before QDialog can reject on it; other keys go on to QDialog.
 */
#include "forms/NoEscapeDialog.h"

#include <QKeyEvent>

void NoEscapeDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
