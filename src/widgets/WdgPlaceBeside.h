#pragma once
// Places a window that is about to show beside another one on the same screen: right of
// it where the screen's free area has room for the whole window, else left of it, else
// as far right as that area lets it, its top level with the other's and kept on the
// screen. A window wider than the screen starts at the screen's left edge, so that its
// buttons are reached from there.
class QWidget;

void WdgPlaceBeside(QWidget& window, const QWidget& anchor);
