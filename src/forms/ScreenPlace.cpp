/*
 * Places frames by arithmetic on rectangles alone. Each axis is clamped on its own, and both the
 * resize and the placement beside an owner send their rectangles through that clamp, so they
 * follow the same rule for a frame larger than room.
 */
#include "forms/ScreenPlace.h"

#include <QList>

namespace {

int placedAlong(int start, int length, int roomStart, int roomLength) {
    // Tested first because qBound needs a lower bound no greater than its upper one. In a room of
    // 1000 from 0, length 300 at 900 moves to 700, and length 1200 goes to 0.
    if (length >= roomLength) return roomStart;
    return qBound(roomStart, start, roomStart + roomLength - length);
}

qint64 coveredArea(const QRect& frame, const QRect& owner) {
    const QRect covered = frame.intersected(owner);
    return covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
}

}  // namespace

namespace ScreenPlace {

QRect WithinRoom(QRect frame, QRect room) {
    frame.moveTo(placedAlong(frame.left(), frame.width(), room.left(), room.width()),
                 placedAlong(frame.top(), frame.height(), room.top(), room.height()));
    return frame;
}

QRect ResizedInPlace(QRect before, QSize size, QRect room) {
    QRect resized(QPoint(), size);
    // Twice the centre, so that halves of odd sizes do not drift at each step.
    resized.moveLeft((2 * before.left() + before.width() - size.width()) / 2);
    resized.moveTop((2 * before.top() + before.height() - size.height()) / 2);
    return WithinRoom(resized, room);
}

QRect BesideOwner(QRect owner, QSize size, QRect room) {
    const QList<QRect> tried = {
        WithinRoom(QRect(QPoint(owner.right() + 1, owner.top()), size), room),
        WithinRoom(QRect(QPoint(owner.left() - size.width(), owner.top()), size), room),
        WithinRoom(QRect(QPoint(owner.left(), owner.bottom() + 1), size), room),
    };
    QRect best = tried.constFirst();
    for (const QRect& place : tried) {
        // The clamp may have pushed a place back over owner, so overlap is measured after it; on a
        // tie the earlier place stays.
        if (coveredArea(place, owner) == 0) return place;
        if (coveredArea(place, owner) < coveredArea(best, owner)) best = place;
    }
    return best;
}

}  // namespace ScreenPlace
