#pragma once

#include <QMargins>

class QWidget;

namespace Forms {

// Keeps every window of the program, dialogs of the toolkit included, within the room of its
// screen from the moment it is shown: moved wholly on it, and a window that may change its
// size made smaller where it is larger than the room.
void KeepWindowsOnScreen();

// At once for one window that is shown.
void FitOnScreen(QWidget* window);

// The window manager's frame around the window; the frame of its owner while it has none yet.
QMargins FrameMarginsOf(const QWidget* window);

}  // namespace Forms
