#pragma once
// The small window that shows a grid cell's hint just below the cell, in the colours of the
// system's tool tips. It goes when the mouse leaves the cell, at a key press, or after a while.
#include <QLabel>
#include <QTimer>

class TCellHintWindow : public QLabel {
  Q_OBJECT
public:
  explicit TCellHintWindow(QWidget* owner);
  // Shows text with the window's top-left at the screen point.
  void ShowAt(const QPoint& screen, const QString& text);

private:
  QTimer hideTimer_;
};
