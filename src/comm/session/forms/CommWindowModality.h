#pragma once
// No other window's modality keeps a communication window from answering: its Cancel,
// Cancel All and close work while the Communications Menu, a chooser or a message box is
// open. A window shown modal to the whole program is made modal to the window it was opened
// from instead (with that window's own owners); one opened from no window, or from a
// communication window, is made modal to the program's main window. The communication
// windows belong to no other window, so no dialog holds them; a window made so while a
// communication window is up (a session's next report or program to choose) is raised and
// made the active window once it is shown, so that it comes above the communication
// windows rather than behind them.
class QWidget;

// For the rest of the program's life; a second call only names another main window.
void KeepCommWindowsAnswering(QWidget& mainWindow);
