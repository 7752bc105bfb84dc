#pragma once
// Where a session's communication window stands: windows of different ports in three
// columns, by the port's place in the port list, so that concurrent sessions do not cover
// each other. The window is 324 by 600 at most.
#include <QList>
#include <QPoint>
#include <QSize>

// portIndex: the port's place in the port list, -1 when it has none. The middle column for
// places 2, 5, ... and for a port without a place; 234 pixels left of it for 0, 3, ...;
// 234 right of it for 1, 4, ... Never left of or above the screen.
QPoint CommWindowTopLeft(int portIndex, QSize screen);

// The place, or when another communication window stands exactly there (a failed
// session's window kept open, its retry's about to open), a step of 32 down and to the
// right of it, as often as needed; not past the screen's right or bottom edge.
QPoint CommWindowClearOf(QPoint place, const QList<QPoint>& taken, QSize screen);
