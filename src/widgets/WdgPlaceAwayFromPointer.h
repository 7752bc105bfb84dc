#pragma once
// Places a window that is about to show so that the mouse pointer is not over it: the
// click or double-click that opened it (an entry chosen in the window before it) must not
// land on it and choose again. A window the pointer is not over keeps the place it was
// given; either way the place is the window's own, so the window manager does not put
// it over its parent, where the pointer is. Call it from the window's showEvent, after
// the base class's, when its size is known.
class QWidget;

void WdgPlaceAwayFromPointer(QWidget& window);
