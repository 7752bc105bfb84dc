#pragma once
// Puts a window, its frame included, in the middle of the primary screen's free area.
class QWidget;

void WdgCentreOnScreen(QWidget& window);
