// Which schedules the calendar files start on a day, and which days of a 61-day window an
// auto-schedule set selects, checked against a rule written out day by day.
#include "model/EConvertError.h"
#include "schedule/CalendarRules.h"

#include <gtest/gtest.h>

using namespace CalendarRules;

namespace {
// Dates become whole day numbers through TDateTime, so that window offsets are plain differences.
TDateTime D(int y, int m, int d) { return TDateTime::FromDate(QDate(y, m, d)); }
qint64 Day(TDateTime date) { return qint64(date.Days()); }
// QDate::dayOfWeek runs from Monday = 1 to Sunday = 7; taking it modulo 7 makes Sunday 0. The
// seven flags therefore start at Sunday.
int WeekDay(qint64 day) { return TDateTime(double(day)).Date().dayOfWeek() % 7; }

TDaySet Offsets(std::initializer_list<int> offsets) { return TDaySet(offsets); }

TEST(CalendarRules, ASetLineParsesIntoItsRule) {
  // The fields after "=" are start, end, kind, count and seven weekday flags. "0100100" sets index
  // 1 (Monday) and index 4 (Thursday).
  const TAutoSet weekly = ParseAutoSet(QStringLiteral("A\tB=9/1/2001,12/31/2001,2,2,0100100"));
  EXPECT_EQ(weekly.StartDate, D(2001, 9, 1));
  EXPECT_EQ(weekly.EndDate, D(2001, 12, 31));
  EXPECT_EQ(weekly.Kind, 2);
  EXPECT_EQ(weekly.Count, 2);
  EXPECT_EQ(weekly.Flags, (std::array<bool, 7>{false, true, false, false, true, false, false}));
  // A flag character other than '0' counts as set, so "1x00000" sets Sunday and Monday.
  const TAutoSet weekdays = ParseAutoSet(QStringLiteral("A=9/1/01,9/30/01,1,0,1x00000"));
  EXPECT_EQ(weekdays.StartDate, D(2001, 9, 1)) << "a two-digit year below 90 is this century";
  EXPECT_EQ(weekdays.Count, 0);
  EXPECT_EQ(weekdays.Flags, (std::array<bool, 7>{true, true, false, false, false, false, false}));
  // A two-digit year of 90 or more is read as the 1900s. Kinds 1 and 3 need no flags field.
  EXPECT_EQ(ParseAutoSet(QStringLiteral("A=1/2/99,1/3/99,3,15")).StartDate, D(1999, 1, 2));
  EXPECT_EQ(ParseAutoSet(QStringLiteral("A=1/2/2001,1/3/2001,3,15")).Count, 15);
  EXPECT_EQ(ParseAutoSet(QStringLiteral("A=1/2/2001,1/3/2001,1,7")).Count, 7);
}

TEST(CalendarRules, AMalformedSetLineSaysWhy) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {{"A=13/1/2001,12/31/2001,1,1", "'13/1/2001' is not a valid date"},
               {"A=2001-09-01,12/31/2001,1,1", "'2001-09-01' is not a valid date"},
               {"A=9/1/2001,12/31/2001,x,1", "'x' is not a valid integer value"},
               {"A=9/1/2001,12/31/2001,3,", "'' is not a valid integer value"}};
  for (const auto& c : cases) {
    try {
      ParseAutoSet(QLatin1String(c.line));
      // Reaching this line means the parse threw nothing.
      ADD_FAILURE() << c.line;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), QLatin1String(c.message)) << c.line;
    }
  }
}

TEST(CalendarRules, EveryThirdDayCountsFromTheStart) {
  const TAutoSet set = ParseAutoSet(QStringLiteral("A=9/1/2001,9/30/2001,1,3"));
  EXPECT_TRUE(GetAutoSetDays(set, D(2001, 9, 7)).contains(0));
  EXPECT_FALSE(GetAutoSetDays(set, D(2001, 9, 8)).contains(0));
  // The start is 9/1, so every third day gives 9/4, 9/7 and so on. From the window start of 9/3,
  // 9/4 is offset 1 and 9/28 is offset 25; 10/1 would be next, but it falls after the end.
  EXPECT_EQ(GetAutoSetDays(set, D(2001, 9, 3)), Offsets({1, 4, 7, 10, 13, 16, 19, 22, 25}));
}

TEST(CalendarRules, EverySecondWeekCountsWeeksFromTheWeekOfTheStart) {
  // 5 September 2001 is a Wednesday: its week's Monday is before the start, the next
  // Monday (S + 5) is in the second week, the one after (S + 12) in the third.
  const TAutoSet set = ParseAutoSet(QStringLiteral("A=9/5/2001,12/31/2001,2,2,0100000"));
  const TDaySet days = GetAutoSetDays(set, D(2001, 9, 5));
  EXPECT_FALSE(days.contains(5));
  EXPECT_TRUE(days.contains(12));
  // Weeks begin on Sunday (WeekDay 0). The start's week begins 9/2, so 9/17 (offset 12) is two
  // weeks later. Each further match is 14 days on, and 54 + 14 = 68 lies outside the window, whose
  // last offset is 60.
  EXPECT_EQ(days, Offsets({12, 26, 40, 54}));
}

TEST(CalendarRules, DayThirtyOneSelectsNothingInAThirtyDayMonth) {
  const TAutoSet set = ParseAutoSet(QStringLiteral("A=9/1/2001,12/31/2001,3,31"));
  // The window runs from 1 September to 31 October: September has no 31st.
  EXPECT_EQ(GetAutoSetDays(set, D(2001, 9, 1)), Offsets({60}));
  EXPECT_TRUE(GetAutoSetDays(set, D(2001, 9, 1)).count(29) == 0);
}

TEST(CalendarRules, RulesNobodyWritesSelectNothingAndEnd) {
  // Kind 2 with a count of 0 or -3, kind 1 with -1, and kinds 4 and 0 all select no day.
  for (const char* line : {"A=9/1/2001,12/31/2001,2,0,1111111", "A=9/1/2001,12/31/2001,2,-3,1111111",
                           "A=9/1/2001,12/31/2001,1,-1", "A=9/1/2001,12/31/2001,4,1", "A=9/1/2001,12/31/2001,0,1"})
    EXPECT_TRUE(GetAutoSetDays(ParseAutoSet(QLatin1String(line)), D(2001, 9, 1)).empty()) << line;
}

TEST(CalendarRules, ASetStartingInTheWindowStartsAtItsOffset) {
  const TAutoSet set = ParseAutoSet(QStringLiteral("A=9/11/2001,9/13/2001,1,1"));
  // 9/11 to 9/13 are offsets 10 to 12 from 9/1. Seen from 9/14, the set has already ended.
  EXPECT_EQ(GetAutoSetDays(set, D(2001, 9, 1)), Offsets({10, 11, 12}));
  EXPECT_TRUE(GetAutoSetDays(set, D(2001, 9, 14)).empty());
}

// The rule of each kind, day by day, as the set editor describes it to the user.
bool SelectedDay(const TAutoSet& set, qint64 day) {
  const qint64 s = Day(set.StartDate);
  // A day outside the set's own range is never selected, whatever the kind.
  if (day < s || day > Day(set.EndDate)) return false;
  const QDate date = TDateTime(double(day)).Date();
  switch (set.Kind) {
  case 1:
    // Kind 1: a count of 1 means every day and 0 means the weekday flags. A count of 2 or more
    // means every count-th day from the start, so a negative count selects nothing.
    if (set.Count == 1) return true;
    if (set.Count == 0) return set.Flags[size_t(WeekDay(day))];
    return set.Count >= 2 && (day - s) % set.Count == 0;
  case 2: {
    if (set.Count < 1) return false;
    // This counts whole weeks between the Sunday before the day and the Sunday before the start.
    // For a start of Wednesday 9/5 and a day of Monday 9/17, that is (9/16 − 9/2) / 7 = 2.
    const qint64 weeks = ((day - WeekDay(day)) - (s - WeekDay(s))) / 7;
    return weeks % set.Count == 0 && set.Flags[size_t(WeekDay(day))];
  }
  // Kind 3 matches the day of the month, so 31 never matches in a 30-day month.
  case 3: return date.day() == set.Count;
  default: return false;
  }
}

TEST(CalendarRules, EveryKindAgreesWithTheDayByDayRuleOverThirtyYearsOfWindows) {
  const char* const rules[] = {"1,1", "1,0,0100110", "1,0,1000001", "1,2", "1,3", "1,7", "1,99",
                               "2,1,0100100", "2,2,0100100", "2,3,1000001", "2,5,0111110", "2,52,0010000",
                               "3,1", "3,29", "3,30", "3,31"};
  int checked = 0;
  for (qint64 w = Day(D(2000, 1, 1)); w <= Day(D(2030, 12, 31)); ++w) {
    // Ranges that start before, inside and after the window and end inside or beyond it.
    const qint64 s = w - 40 + (w % 83);
    // The range lasts from 20 to 116 days after s, so some ranges end inside the window and others
    // run past it.
    const qint64 e = s + 20 + (w % 97);
    // The dates are written as M/d/yyyy so that they go through the same parser as a stored line.
    const QString range = QStringLiteral("%1,%2,").arg(TDateTime(double(s)).Date().toString(QStringLiteral("M/d/yyyy")),
                                                       TDateTime(double(e)).Date().toString(QStringLiteral("M/d/yyyy")));
    for (const char* rule : rules) {
      const TAutoSet set = ParseAutoSet(QStringLiteral("A=") + range + QLatin1String(rule));
      TDaySet expected;
      for (int i = 0; i < kWindowDays; ++i)
        if (SelectedDay(set, w + i)) expected.insert(i);
      // ASSERT stops at the first disagreement instead of reporting thousands of them.
      ASSERT_EQ(GetAutoSetDays(set, TDateTime(double(w))), expected)
          << rule << " window " << TDateTime(double(w)).Date().toString().toStdString() << " range "
          << range.toStdString();
      ++checked;
    }
  }
  // 2000 to 2030 is 31 years with 8 leap years: 31 × 365 + 8 = 11323 windows, each checked against
  // 16 rules.
  EXPECT_EQ(checked, 11323 * 16) << "every window from 1 January 2000 to 31 December 2030";
}

TEST(CalendarRules, TheCalendarNamesTheSchedulesOfItsDayLine) {
  // Day lines are offsets from the base date. 26 is 9/27, 3 is 9/4 and 4 is 9/5. The second "26="
  // line and the line without "=" are never used.
  const QStringList lines{"9/1/2001", "26=A", "3=B\tC", "26=D", "4=E\t", "no day line"};
  QStringList result;
  EXPECT_EQ(GetCalendarSchedules(lines, result, D(2001, 9, 27)), QStringLiteral("A"));
  EXPECT_EQ(result, QStringList{"A"}) << "the first line of a day wins";
  result.clear();
  GetCalendarSchedules(lines, result, D(2001, 9, 4));
  EXPECT_EQ(result, (QStringList{"B", "C"}));
  result.clear();
  GetCalendarSchedules(lines, result, D(2001, 9, 5));
  EXPECT_EQ(result, (QStringList{"E", ""})) << "a trailing TAB gives an empty id";
  result.clear();
  // No line has offset 27 (9/28), so nothing is named and the text is empty.
  EXPECT_EQ(GetCalendarSchedules(lines, result, D(2001, 9, 28)), QString());
  EXPECT_TRUE(result.isEmpty());
  // A base date with no day lines, or no lines at all, gives an empty answer instead of an error.
  EXPECT_EQ(GetCalendarSchedules({"9/1/2001"}, result, D(2001, 9, 1)), QString());
  EXPECT_EQ(GetCalendarSchedules({}, result, D(2001, 9, 1)), QString());
}

TEST(CalendarRules, TheBaseDateMayCarryATimeAndATwoDigitYear) {
  QStringList result;
  // The time after the date is passed over and "01" is read as 2001, so offset 1 is 9/2.
  GetCalendarSchedules({"9/1/01 10:15:00 AM", "1=A"}, result, D(2001, 9, 2));
  EXPECT_EQ(result, QStringList{"A"});
}

TEST(CalendarRules, AMalformedLineIsPassedOverAndReportedAndTheOthersStillRun) {
  QList<TSkippedLine> skipped;
  QStringList result;
  // The last argument is optional; when given, it collects each line that could not be read, along
  // with the reason.
  GetCalendarSchedules({"9/1/2001", "x=B", "1=A"}, result, D(2001, 9, 2), &skipped);
  EXPECT_EQ(result, QStringList{"A"});
  ASSERT_EQ(skipped.size(), 1);
  EXPECT_EQ(skipped[0].line, QStringLiteral("x=B"));
  EXPECT_EQ(skipped[0].reason, QStringLiteral("'x' is not a valid integer value"));

  skipped.clear();
  result.clear();
  const QStringList ids{"A", "B"};
  // September has no 31st, so set A is skipped and reported. B selects every day, which includes
  // 9/2.
  GetAutoSetSchedules({"A=9/1/2001,9/31/2001,1,1", "B=9/1/2001,9/30/2001,1,1"}, ids, result, 0, D(2001, 9, 2), &skipped);
  EXPECT_EQ(result, QStringList{"B"});
  ASSERT_EQ(skipped.size(), 1);
  EXPECT_EQ(skipped[0].reason, QStringLiteral("'9/31/2001' is not a valid date"));

  skipped.clear();
  result.clear();
  // Month 31 is no date, so the base line is reported and "1=A" cannot be placed.
  GetCalendarSchedules({"31/31/2001", "1=A"}, result, D(2001, 9, 2), &skipped);
  EXPECT_TRUE(result.isEmpty());
  ASSERT_EQ(skipped.size(), 1) << "without its base date no day line can be placed";
}

// The day's line does not end the reading: every line that cannot be read is named, in
// the order of the file, wherever the day's line stands and also without a base date; a
// line without "=" is no day line: passed over, and named too unless it is empty.
TEST(CalendarRules, EveryLineThatCannotBeReadIsNamed) {
  const QString notInteger = QStringLiteral("'%1' is not a valid integer value");
  const QString noDay = QStringLiteral("it has no \"=\" between a day number and schedule ids");
  struct Case {
    const char* name;
    QStringList lines;
    QStringList result;
    QList<std::pair<QString, QString>> named;
  };
  // "1=C" repeats day 1 and is ignored, because the first line of a day wins. The empty line goes
  // unnamed, while "junk" and "7" lack "=" and are named.
  const QList<Case> cases = {
      {"after the day's line", {"9/1/2001", "1=A", "x=B", "junk", "", "1=C", "y=C", "7"}, {"A"},
       {{"x=B", notInteger.arg("x")}, {"junk", noDay}, {"y=C", notInteger.arg("y")}, {"7", noDay}}},
      {"before it", {"9/1/2001", "x=B", "1=A"}, {"A"}, {{"x=B", notInteger.arg("x")}}},
      {"without a base date", {"31/31/2001", "1=A", "x=B"}, {},
       {{"31/31/2001", "'31/31/2001' is not a valid date"}, {"x=B", notInteger.arg("x")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QList<TSkippedLine> skipped;
    QStringList result;
    // 9/2 is offset 1 from the base date of 9/1.
    GetCalendarSchedules(c.lines, result, D(2001, 9, 2), &skipped);
    EXPECT_EQ(result, c.result);
    QList<std::pair<QString, QString>> named;
    for (const TSkippedLine& line : skipped) named.append({line.line, line.reason});
    EXPECT_EQ(named, c.named);
  }
}

TEST(CalendarRules, AutoSetsAddTheirSchedulesOnceInTheOrderOfTheList) {
  const QStringList ids{"Close", "Noon", "Open"};
  // "Noon" matches "noon" without regard to letter case, so it is not added again. "Gone" is no
  // listed id and is left out.
  QStringList result{"noon"}; // named by the calendar already, in another case
  const QString text = GetAutoSetSchedules({"Open\tNoon\tGone=9/1/2001,9/30/2001,1,1", "Close=9/1/2001,9/30/2001,1,2",
                                            "Open=10/1/2001,10/31/2001,1,1"},
                                           ids, result, 0, D(2001, 9, 3));
  EXPECT_EQ(result, (QStringList{"noon", "Open", "Close"}));
  EXPECT_EQ(text, QStringLiteral("Close"));
  result.clear();
  // An offset of 1 from 9/2 asks about 9/3, which is start + 2.
  GetAutoSetSchedules({"Close=9/1/2001,9/30/2001,1,2"}, ids, result, 1, D(2001, 9, 2));
  EXPECT_EQ(result, QStringList{"Close"}) << "the day offset asks about a later day of the window";
}

TEST(CalendarRules, EveryListedScheduleCanBeInASetHoweverLongTheList) {
  QStringList ids;
  // S000 to S399, zero-padded to three digits.
  for (int i = 0; i < 400; ++i) ids << QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0'));
  // "s001" matches S001 without regard to letter case, and "none" matches nothing. The indexes
  // come back as {1, 300}.
  EXPECT_EQ(GetAutoSetIndexes(QStringLiteral("S300\ts001\tnone=9/1/2001,9/30/2001,1,1"), ids), (TIndexSet{1, 300}));
  QStringList result;
  // The last of 400 ids, index 399, still takes part in a set.
  GetAutoSetSchedules({"S399=9/1/2001,9/30/2001,1,1"}, ids, result, 0, D(2001, 9, 3));
  EXPECT_EQ(result, QStringList{"S399"});
}
} // namespace
