#include "forms/ScreenBound.h"

ScreenBound BoundToScreen(QSize wanted, QSize room, int scrollBar) {
    ScreenBound bound;
    // A bar across takes height, which may call for a bar down, which takes width: twice settles.
    for (int pass = 0; pass < 2; ++pass) {
        bound.ScrollsDown = wanted.height() + (bound.ScrollsAcross ? scrollBar : 0) > room.height();
        bound.ScrollsAcross = wanted.width() + (bound.ScrollsDown ? scrollBar : 0) > room.width();
    }
    if (!bound.ScrollsAcross && !bound.ScrollsDown) {
        bound.Client = wanted;
        return bound;
    }
    bound.Client = QSize(wanted.width() + (bound.ScrollsDown ? scrollBar : 0),
                         wanted.height() + (bound.ScrollsAcross ? scrollBar : 0))
                       .boundedTo(room);
    return bound;
}
