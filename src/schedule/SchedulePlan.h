#pragma once
// Which version of the calendar's plan the stored schedules and the calendar files make: it
// moves on with every schedule stored, changed or deleted and with every save of the
// calendar, so that the main timer can load the day's plan again from what changed.
#include <QtGlobal>

quint64 SchedulePlanVersion();
void SchedulePlanChanged();
