#pragma once
// How the calendar files (calendar.txt, autosets.txt) write and read dates. The form is
// fixed, not the user's, so that the files read the same whatever the locale the program
// runs under: month/day/four-digit year ("9/27/2001"). Windows show dates and times in the
// user's forms (RptDateTimeText).
#include "platform/sys/TDateTime.h"

#include <QString>

namespace CalendarDateText {
QString ShortDate(TDateTime date);
// The date of the text: month/day/year, a two-digit year taken as 19yy when it begins
// with 9, else 20yy; a time after the date is allowed and ignored. EConvertError
// "'<text>' is not a valid date" for anything else.
TDateTime ParseDate(const QString& text);
} // namespace CalendarDateText
