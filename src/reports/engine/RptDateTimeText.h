#pragma once
// Dates and times as reports print them: the long time (2:05:09 PM), the short date
// (6/30/2024), and a date-time as both, with the time left out at exactly midnight; the
// layouts the windows' date and time pickers show and take.
#include "reports/engine/RptLocale.h"
#include "platform/sys/TDateTime.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

namespace RptDateTimeText {
// Hours without a leading zero unless the locale gives one, minutes and seconds in two
// digits; milliseconds dropped.
// On a twelve-hour clock midnight is "12:00:00 AM" and noon "12:00:00 PM".
QString LongTime(const QTime& time, const RptLocale& locale);
QString ShortDate(const QDate& date, const RptLocale& locale);
QString DateTime(const QDateTime& dateTime, const RptLocale& locale);
// A time of day or a date-time in the stored day-number form.
QString LongTime(TDateTime time, const RptLocale& locale);
QString DateTime(TDateTime dateTime, const RptLocale& locale);
// A moment written out: the long date, a comma, and hours and minutes, the hours in two
// digits ("Monday, December 14, 2026, 08:58 AM").
QString LongStamp(const QDateTime& dateTime, const RptLocale& locale);
// A month, day and two-digit year that need not form a date, laid out as the short date
// lays out a date ("13/1/27", "01.13.27"), the year as it is.
QString ShortDateFields(int month, int day, int year, const RptLocale& locale);

// The display formats (QDateTimeEdit's letters) of a date picker and a time picker that
// show and take the short date and the long time, or the long time without its seconds.
QString DateLayout(const RptLocale& locale);
QString TimeLayout(const RptLocale& locale, bool seconds);

// How every window shows a date-time (a poll's dates, a log's times, a job's creation), and
// its date or time alone: in the report locale, as the reports print them.
QString Shown(const QDateTime& dateTime);
QString ShownDate(const QDate& date);
QString ShownTime(const QTime& time);
// A time of day in hours and minutes, as a picker of ShownTimeLayout(false) shows it.
QString ShownClock(const QTime& time);
QString ShownStamp(const QDateTime& dateTime);
QString ShownDateFields(int month, int day, int year);
// The layouts of every window's date and time pickers, in the report locale.
QString ShownDateLayout();
QString ShownTimeLayout(bool seconds);
// A grid cell's display value: a date-time as Shown, any other value as it is.
QVariant ShownValue(const QVariant& value);
} // namespace RptDateTimeText
