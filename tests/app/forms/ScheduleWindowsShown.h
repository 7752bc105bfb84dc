#pragma once
// The windows of the calendar's runs as a user sees them: the run windows and overdue
// dialogs that are up, and all of them freed at a test's end.
#include "schedule/forms/TfmSchedule.h"
#include "schedule/forms/TfrmOvedueSched.h"

#include <QApplication>
#include <QList>

template <class Window> QList<Window*> ShownWindows() {
  QList<Window*> shown;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<Window*>(top); window && window->isVisible()) shown << window;
  return shown;
}

template <class Window> Window* ShownWindow() { return ShownWindows<Window>().value(0); }

inline void FreeScheduleWindows() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<TfmSchedule*>(top) || qobject_cast<TfrmOvedueSched*>(top)) delete top;
}
