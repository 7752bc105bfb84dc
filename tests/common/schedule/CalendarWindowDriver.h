#pragma once
// Driving the calendar's windows as a user does: dragging with the mouse between controls,
// right presses, popup menu items, and steps on the modal windows they open.
#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class QMenu;
class TfrmCalendar;

namespace CalendarDriver {
// Presses the left button on a point of from's client area, moves past the drag distance
// and over to a point of to's client area, and lets go there. Once over `to` the mouse's
// events go to `to`, as they do on the screen when the source has been hidden meanwhile.
void Drag(QWidget* from, QPoint start, QWidget* to, QPoint end);
// Drags the schedule of the schedule list's line onto the window day (0..60).
void DropSchedule(TfrmCalendar& window, int line, int day);
// Drags a line of the shown day list onto the window day.
void MoveFromDayList(TfrmCalendar& window, int line, int day);
// Drags from one window day to another within the grid.
void DragDay(TfrmCalendar& window, int from, int to);
// A press of the right button.
void RightPress(QWidget* client, QPoint at);
// Clicks the item of a menu that is shown; false (and the menu closed) when the menu is not
// shown or has no such item.
bool ClickMenuItem(QMenu& menu, const char* action);
} // namespace CalendarDriver

// Runs a step on the next modal window of a kind once it is up; the window is closed after
// the step when the step left it open, so that a failed step never leaves a test waiting.
// Steps not yet run are dropped with the object.
class ModalSteps {
public:
  template <class Window> void When(std::function<void(Window&)> step) {
    auto* timer = new QTimer(&owner_);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
      auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
      if (!window) return;
      timer->stop();
      timer->deleteLater();
      const QPointer<QWidget> guard(window);
      step(*window);
      if (guard && guard->isVisible()) guard->close();
    });
    timer->start(5);
  }

private:
  QObject owner_;
};
