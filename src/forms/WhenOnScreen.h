#pragma once

#include <functional>

class QWidget;

namespace Forms {

// Runs act from the event loop once window is on the screen where the window manager placed
// it, so that a window act brings up can be centred on it; at once for a window not shown, and
// after a while all the same for one that the screen never shows.
void WhenOnScreen(QWidget* window, std::function<void()> act);

}  // namespace Forms
