/*
 * Gives each calendar window's help topic its text and shows it in a message box. The topic is
 * matched against the CalendarHelp names by text, so any copy of a name finds its entry.
 */
#include "schedule/forms/CalendarHelpText.h"

#include "platform/sys/Prompter.h"
#include "schedule/calendar/CalendarForms.h"

QString CalendarHelpText(const QString& topic) {
  // The CalendarHelp names are C strings; the comparison is by their characters, not by pointer.
  if (topic == QLatin1String(CalendarHelp::Calendar))
    return QStringLiteral(
        "Drag a schedule from the Schedule List onto a day to run it on that day; drag it from the day's list onto "
        "another day to move it. A right click on a day or on the day's list offers Cut, Copy and Paste. "
        "Next >> and << Prev move by 61 days; Clear empties the calendar. The calendar loads each day's schedules at "
        "the time given above.");
  if (topic == QLatin1String(CalendarHelp::ColorBrowser))
    return QStringLiteral(
        "Every combination of schedules on a day has a colour of its own. The browser steps through the "
        "combinations: Change color gives one another colour, Delete set takes its schedules off every day and "
        "out of every auto-schedule set that has exactly them.");
  if (topic == QLatin1String(CalendarHelp::AutoSchedule))
    return QStringLiteral(
        "An auto-schedule set runs its schedules from its starting date to its ending date: every day, on chosen "
        "weekdays, every few days, every few weeks on chosen weekdays, or on one day of each month. New creates a "
        "set, Edit changes the set shown (it moves to the end of the list), Delete removes it.");
  // A topic that matches none of the three gives an empty string, and ShowCalendarHelp passes that
  // on unchanged.
  return QString();
}

// The topic is read as Latin-1, the same way the names are compared above.
void ShowCalendarHelp(const char* topic) { Prompter::ShowMessage(CalendarHelpText(QString::fromLatin1(topic))); }
