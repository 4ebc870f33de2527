/*
 * Places dialogs by their owner and sets up one-line labels. Both placing functions work with the
 * dialog's size at the time of the call, so it must have its final size first; without a parent
 * they leave it where it is.
 */
#include "forms/DialogLayout.h"

#include "forms/Forms.h"
#include "forms/ScreenFit.h"
#include "forms/ScreenPlace.h"

#include <QDialog>
#include <QLabel>
#include <QScreen>

namespace DialogLayout {

// Where the owner's screen has no room for it there, as near as it has.
void CentreOnOwner(QDialog* dialog) {
    const QWidget* owner = dialog->parentWidget();
    if (!owner) return;
    // A move places the window's frame, which the window manager draws as the owner's.
    const QMargins frame = Forms::FrameMarginsOf(owner->window());
    // An owner at (100, 100), 400 x 300, with a 200 x 100 dialog and a frame of 4 left and 30
    // above gives (299 - 99 - 4, 249 - 49 - 30) = (196, 170).
    const QPoint centred =
        owner->geometry().center() - dialog->rect().center() - QPoint(frame.left(), frame.top());
    const QRect framed(centred, dialog->size().grownBy(frame));
    dialog->move(ScreenPlace::WithinRoom(framed, owner->screen()->availableGeometry()).topLeft());
}

void BesideOwner(QDialog* dialog) {
    const QWidget* owner = dialog->parentWidget();
    if (!owner) return;
    const QWidget* window = owner->window();
    // The frame is counted in, as it is in the owner's frameGeometry.
    const QSize frame = dialog->size().grownBy(Forms::FrameMarginsOf(window));
    dialog->move(ScreenPlace::BesideOwner(window->frameGeometry(), frame,
                                          window->screen()->availableGeometry())
                     .topLeft());
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& caption, double left,
                 double top, double width) {
    return SetUpLabel(new QLabel(parent), name, caption, left, top, width);
}

QLabel* SetUpLabel(QLabel* label, const QString& name, const QString& caption, double left,
                   double top, double width) {
    label->setText(caption);
    label->setObjectName(name);
    // Plain text keeps a caption with "<" in it from being read as markup.
    label->setTextFormat(Qt::PlainText);
    // At 96 dots per inch a pixel is 15 twips, so 255 twips are 17 pixels.
    Forms::PlaceTwips(label, left, top, width, 255);
    return label;
}

}  // namespace DialogLayout
