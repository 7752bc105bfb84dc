#pragma once
// The job queue's messages on the screen ("Machine ... does not exist"), and what the start
// found left by a stopped run (a read whose clear the register may not have taken): a
// message box over the active window that does not hold the program up, so the queue and
// the sessions go on while it waits for its OK, also when no one is there to press it.
#include <QString>

class QMessageBox;
class QWidget;

// Shows the box and returns at once; the box frees itself when closed.
QMessageBox* ShowQueueMessage(const QString& text);
// What the start found left: one such box, which takes in what is found later (a calendar
// run dropped at the first tick) while it is still open; a new one once it was closed. It
// stays above the windows that open after it (a calendar run's, at the first tick) until
// the user turns to the program (KeepAboveNewWindows). It belongs to the window given (the
// main window), not to the window active when it comes: that may be the start's wait
// window, or a run's window, and would take the box with it when it goes.
QMessageBox* ShowStartMessage(const QString& text, QWidget* over = nullptr);
