#pragma once
// The help of the calendar's windows, by topic (CalendarHelp in CalendarForms.h): a short
// text on what the window does, shown in a message box as the other windows' help is.
#include <QString>

QString CalendarHelpText(const QString& topic);
void ShowCalendarHelp(const char* topic);
