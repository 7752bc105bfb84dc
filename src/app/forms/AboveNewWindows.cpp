#include "app/forms/AboveNewWindows.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
class TAboveNewWindows : public QObject {
public:
  explicit TAboveNewWindows(QWidget& window) : QObject(&window), window_(window) { qApp->installEventFilter(this); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
    case QEvent::Show:
      // Once the new window is up (and, with a window manager, active): the window goes on it.
      if (IsNewWindow(watched)) QTimer::singleShot(0, this, [this] { BringAbove(); });
      break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
      if (event->spontaneous()) End(); // the user has turned to the program
      break;
    default:
      break;
    }
    return false;
  }

private:
  // Another window or dialog of the program, not one of the window's own and not a wait
  // window, menu or tip.
  bool IsNewWindow(QObject* watched) const {
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow() || widget == &window_ || window_.isAncestorOf(widget)) return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog;
  }

  void End() {
    ended_ = true;
    qApp->removeEventFilter(this);
  }

  void BringAbove() {
    if (ended_ || !window_.isVisible() || QApplication::activeModalWidget()) return;
    window_.raise();
    window_.activateWindow();
  }

  QWidget& window_;
  bool ended_ = false;
};
} // namespace

void KeepAboveNewWindows(QWidget& window) { new TAboveNewWindows(window); }
