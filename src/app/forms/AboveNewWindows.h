#pragma once
// Keeps a window (the start's message) above the windows that open after it, such as the
// window of a calendar run that the start's first tick opens, until the user turns to the
// program (a click or a key in any of its windows): what it says is seen before what came
// later covers it. A window that opens while a modal window is up leaves it where it is: a
// window the modal one blocks is not put over it.
class QWidget;

// The watch belongs to the window and ends with it.
void KeepAboveNewWindows(QWidget& window);
