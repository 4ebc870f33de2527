#pragma once

#include <QSize>

// The main window's size on a screen too small for it: at most the room the screen has, and
// where the picture does not fit, room for the scroll bars that reach the rest of it.
struct ScreenBound {
    QSize Client;  // the window's client area
    bool ScrollsAcross = false;
    bool ScrollsDown = false;
};

// wanted: the window's own size; room: the largest client area the screen holds; scrollBar:
// the thickness of a scroll bar.
ScreenBound BoundToScreen(QSize wanted, QSize room, int scrollBar);
