/*
 * Checks how RptDateTimeText writes times and dates for a report locale. It covers the long time
 * from a QTime or from a stored day fraction, the date with or without its time, the short date,
 * the long stamp, and date fields that form no real date. It also checks that DateLayout and
 * TimeLayout give Qt layouts that print and read back the same text that ShortDate and LongTime
 * write, so pickers and printed reports agree. Most cases are tables run in a loop, with the case
 * name or time attached to each failure.
 */
#include "reports/engine/RptDateTimeText.h"

#include <gtest/gtest.h>

namespace {
const RptLocale kUs = RptLocale::UnitedStates();

// Midnight reads as 12 AM and noon as 12 PM. Milliseconds are dropped, not rounded, so
// 23:59:59.999 stays 11:59:59 PM.
TEST(RptDateTimeText, LongTimeOnTheTwelveHourClock) {
  const struct {
    QTime time;
    const char* expected;
  } cases[] = {{QTime(0, 0), "12:00:00 AM"},          {QTime(0, 0, 1), "12:00:01 AM"},
               {QTime(11, 59, 59), "11:59:59 AM"},    {QTime(12, 0), "12:00:00 PM"},
               {QTime(23, 59, 59, 999), "11:59:59 PM"}, {QTime(6, 30), "6:30:00 AM"}};
  for (const auto& c : cases)
    EXPECT_EQ(RptDateTimeText::LongTime(c.time, kUs).toStdString(), c.expected) << c.time.toString().toStdString();
}

TEST(RptDateTimeText, LongTimeOfAStoredTimeOfDay) {
  // A TDateTime holds the time of day as a fraction of a day: 14 / 24 is 2:00 PM and 13.5 / 24 is
  // 1:30 PM.
  EXPECT_EQ(RptDateTimeText::LongTime(TDateTime(14.0 / 24), kUs), QStringLiteral("2:00:00 PM"));
  EXPECT_EQ(RptDateTimeText::LongTime(TDateTime(13.5 / 24), kUs), QStringLiteral("1:30:00 PM"));
  EXPECT_EQ(RptDateTimeText::LongTime(TDateTime(0), kUs), QStringLiteral("12:00:00 AM"));
}

TEST(RptDateTimeText, DateTimeLeavesOutTheTimeOnlyAtExactlyMidnight) {
  const QDate day(2024, 6, 30);
  EXPECT_EQ(RptDateTimeText::DateTime(QDateTime(day, QTime(0, 0)), kUs), QStringLiteral("6/30/2024"));
  // One second past midnight is enough for the time to print.
  EXPECT_EQ(RptDateTimeText::DateTime(QDateTime(day, QTime(0, 0, 1)), kUs),
            QStringLiteral("6/30/2024 12:00:01 AM"));
  EXPECT_EQ(RptDateTimeText::DateTime(QDateTime(day, QTime(12, 0)), kUs), QStringLiteral("6/30/2024 12:00:00 PM"));
  const TDateTime stored = TDateTime::FromDate(day);
  EXPECT_EQ(RptDateTimeText::DateTime(stored, kUs), QStringLiteral("6/30/2024"));
  // 0.75 of a day past the date's midnight is 18:00, printed as 6:00 PM.
  EXPECT_EQ(RptDateTimeText::DateTime(TDateTime(stored.Days() + 0.75), kUs), QStringLiteral("6/30/2024 6:00:00 PM"));
}

TEST(RptDateTimeText, OtherLayoutsOfTheLocale) {
  RptLocale locale = kUs;
  locale.twelveHourClock = false;
  locale.timeSeparator = u'.';
  locale.shortDateFormat = QStringLiteral("dd.MM.yyyy");
  EXPECT_EQ(RptDateTimeText::LongTime(QTime(14, 5, 9), locale), QStringLiteral("14.05.09"));
  // The hour takes no leading zero here, so midnight on the 24-hour clock prints as 0.00.00.
  EXPECT_EQ(RptDateTimeText::LongTime(QTime(0, 0), locale), QStringLiteral("0.00.00"));
  EXPECT_EQ(RptDateTimeText::ShortDate(QDate(2024, 1, 5), locale), QStringLiteral("05.01.2024"));
  EXPECT_EQ(RptDateTimeText::ShortDate(QDate(2024, 1, 5), kUs), QStringLiteral("1/5/2024"));
}

// The pickers' layouts show and take what ShortDate and LongTime write, in each locale.
TEST(RptDateTimeText, PickerLayoutsAreTheShortDateAndTheLongTime) {
  RptLocale lettered = kUs;
  lettered.twelveHourClock = false;
  // h is itself an hour letter in Qt's layouts, so this case checks that a separator of that
  // letter prints and reads back as text.
  lettered.timeSeparator = u'h';
  const struct {
    const char* name;
    RptLocale locale;
    const char* date; // 4 December 2026
    const char* time; // 9:05:07
    const char* shortTime;
  } cases[] = {
      {"C", RptLocale::Regional(QLocale::c()), "12/4/2026", "9:05:07 AM", "9:05 AM"},
      {"de_DE", RptLocale::Regional(QLocale(QLocale::German, QLocale::Germany)), "04.12.2026", "09:05:07", "09:05"},
      {"fi_FI", RptLocale::Regional(QLocale(QLocale::Finnish, QLocale::Finland)), "4.12.2026", "9.05.07", "9.05"},
      {"a letter between the hours and minutes", lettered, "12/4/2026", "9h05h07", "9h05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QDate date(2026, 12, 4);
    const QTime time(9, 5, 7);
    EXPECT_EQ(date.toString(RptDateTimeText::DateLayout(c.locale)).toStdString(), c.date);
    // Each date layout must round-trip: the text printed with it is read back to the same date.
    EXPECT_EQ(QDate::fromString(QString::fromLatin1(c.date), RptDateTimeText::DateLayout(c.locale)), date);
    EXPECT_EQ(time.toString(RptDateTimeText::TimeLayout(c.locale, true)).toStdString(), c.time);
    EXPECT_EQ(QTime::fromString(QString::fromLatin1(c.time), RptDateTimeText::TimeLayout(c.locale, true)), time);
    // TimeLayout with true keeps the seconds; with false it drops them, as the short time column
    // shows.
    EXPECT_EQ(time.toString(RptDateTimeText::TimeLayout(c.locale, false)).toStdString(), c.shortTime);
    EXPECT_EQ(RptDateTimeText::ShortDate(date, c.locale).toStdString(), c.date);
    EXPECT_EQ(RptDateTimeText::LongTime(time, c.locale).toStdString(), c.time);
  }
}

// A stamp: the long date with the locale's names, and the time of day to the minute with the
// hours in two digits.
TEST(RptDateTimeText, AStampIsTheLongDateAndTheTimeToTheMinute) {
  const RptLocale german = RptLocale::Regional(QLocale(QLocale::German, QLocale::Germany));
  const struct {
    const char* name;
    RptLocale locale;
    QTime time;
    const char* stamp; // on 14 December 2026
  } cases[] = {
      {"C", RptLocale::Regional(QLocale::c()), QTime(8, 58, 30), "Monday, December 14, 2026, 08:58 AM"},
      {"C, afternoon", RptLocale::Regional(QLocale::c()), QTime(14, 5), "Monday, December 14, 2026, 02:05 PM"},
      {"C, midnight", RptLocale::Regional(QLocale::c()), QTime(0, 0), "Monday, December 14, 2026, 12:00 AM"},
      {"de_DE", german, QTime(8, 58, 30), "Montag, 14. Dezember 2026, 08:58"},
      {"de_DE, afternoon", german, QTime(14, 5), "Montag, 14. Dezember 2026, 14:05"},
  };
  // Seconds are dropped, not rounded: 8:58:30 stamps as 08:58, and on the 12-hour clock 14:05
  // stamps as 02:05 PM.
  for (const auto& c : cases)
    EXPECT_EQ(RptDateTimeText::LongStamp(QDateTime(QDate(2026, 12, 14), c.time), c.locale).toStdString(), c.stamp)
        << c.name;
}

// Fields that form no date are laid out as a date is, each number as it stands.
TEST(RptDateTimeText, DateFieldsThatFormNoDateInTheShortDatesLayout) {
  RptLocale quoted = kUs;
  quoted.shortDateFormat = QStringLiteral("d 'day' M/yy");
  const struct {
    const char* name;
    RptLocale locale;
    const char* text; // month 13, day 5, year 1
  } cases[] = {
      {"C", RptLocale::Regional(QLocale::c()), "13/5/01"},
      {"de_DE", RptLocale::Regional(QLocale(QLocale::German, QLocale::Germany)), "05.13.01"},
      {"quoted text", quoted, "5 day 13/01"},
  };
  // Month 13, day 5 and year 1 go into the locale's short date layout as plain numbers, and the
  // quoted day text stays a literal.
  for (const auto& c : cases)
    EXPECT_EQ(RptDateTimeText::ShortDateFields(13, 5, 1, c.locale).toStdString(), c.text) << c.name;
}
} // namespace
