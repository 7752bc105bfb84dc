#pragma once
// How schedules and the calendar files write and read dates and times. The format is
// fixed, not the desktop's, so files and listings read the same on every machine: dates
// month/day/four-digit year ("9/27/2001"), times "h:mm:ss AM" ("6:05:09 PM").
#include "platform/sys/TDateTime.h"

#include <QString>

namespace ScheduleTimeText {
QString LongTime(TDateTime time);
QString ShortDate(TDateTime date);
// The date of the text: month/day/year, a two-digit year taken as 19yy when it begins
// with 9, else 20yy; a time after the date is allowed and ignored. EConvertError
// "'<text>' is not a valid date" for anything else.
TDateTime ParseDate(const QString& text);
} // namespace ScheduleTimeText
