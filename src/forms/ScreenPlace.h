#pragma once

#include <QRect>
#include <QSize>

// Where a window's frame stands on its screen: whole on the room the screen has, centred where
// it was when it grows, or beside the window it works on.
namespace ScreenPlace {

// The frame moved as little as it must to lie wholly within room; one larger than room keeps
// its top left on it.
QRect WithinRoom(QRect frame, QRect room);

// A frame of the new size with the centre that before had, within room.
QRect ResizedInPlace(QRect before, QSize size, QRect room);

// A frame of the given size beside owner where room allows it, tried on the right, on the left
// and below; where none is free, the one of those that covers the least of owner.
QRect BesideOwner(QRect owner, QSize size, QRect room);

}  // namespace ScreenPlace
