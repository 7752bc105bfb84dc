// The days of the editor's window read from the calendar lines and the auto-schedule
// sets, and the calendar lines rebuilt on today from them.
#include "model/EConvertError.h"
#include "schedule/calendar/CalendarDaySets.h"

#include <gtest/gtest.h>

using namespace CalendarDaySets;
using CalendarRules::TIndexSet;
using CalendarRules::TSkippedLine;

namespace {
TDateTime D(int y, int m, int d) { return TDateTime::FromDate(QDate(y, m, d)); }
const QStringList kIds{"A", "B", "C", "D", "E"};

TEST(CalendarDaySets, DayLinesFillBothSetsAndAutoSetsOnlyTheShownOne) {
  QList<TSkippedLine> skipped;
  // Base 17 September; the window starts on the 27th, ten days on.
  const TDays days = LoadDaySets({"9/17/2001", "10=a\tGone\tC", "11=", "70=B", "71=E", "9=D", "no day line"},
                                 {"E=9/28/2001,9/30/2001,1,1", "D\tB=10/1/2001,12/31/2001,3,1"}, kIds, D(2001, 9, 27),
                                 skipped);
  ASSERT_EQ(skipped.size(), 1) << "the line without \"=\" alone";
  EXPECT_EQ(skipped[0].line, QStringLiteral("no day line"));
  EXPECT_EQ(skipped[0].reason, QStringLiteral("it has no \"=\" between a day number and schedule ids"));
  EXPECT_EQ(days.calendarSet[0], (TIndexSet{0, 2})) << "ids looked up ignoring case, unknown ones skipped";
  EXPECT_EQ(days.shownSet[0], (TIndexSet{0, 2}));
  EXPECT_TRUE(days.calendarSet[1].empty());
  EXPECT_EQ(days.shownSet[1], TIndexSet{4}) << "28 September, by the daily set";
  EXPECT_EQ(days.shownSet[3], TIndexSet{4});
  EXPECT_EQ(days.shownSet[4], (TIndexSet{1, 3})) << "1 October by the monthly set, after the daily one";
  EXPECT_EQ(days.shownSet[35], (TIndexSet{1, 3})) << "1 November";
  EXPECT_EQ(days.shownSet[60], TIndexSet{1}) << "26 November (day 70); day 71 is past the window";
  EXPECT_EQ(days.calendarSet[60], TIndexSet{1});
  for (int k = 0; k < 61; ++k) {
    if (k != 0 && k != 60) {
      EXPECT_TRUE(days.calendarSet[size_t(k)].empty()) << k;
    }
    if (k != 0 && k != 60 && !(k >= 1 && k <= 3) && k != 4 && k != 35) {
      EXPECT_TRUE(days.shownSet[size_t(k)].empty()) << k;
    }
  }
}

TEST(CalendarDaySets, TheBaseDateMayCarryATimeOrATwoDigitYear) {
  QList<TSkippedLine> skipped;
  for (const char* base : {"9/17/01", "9/17/2001 6:05:09 PM", "09/17/2001"}) {
    const TDays days = LoadDaySets({QLatin1String(base), "12=B"}, {}, kIds, D(2001, 9, 27), skipped);
    EXPECT_EQ(days.calendarSet[2], TIndexSet{1}) << base;
  }
  const TDays none = LoadDaySets({"17.9.2001", "12=B"}, {}, kIds, D(2001, 9, 27), skipped);
  EXPECT_TRUE(none.calendarSet[2].empty());
  ASSERT_EQ(skipped.size(), 1);
  EXPECT_EQ(skipped[0].line, QStringLiteral("17.9.2001"));
  EXPECT_EQ(skipped[0].reason, UnreadableBaseText(QStringLiteral("17.9.2001")));
}

TEST(CalendarDaySets, LinesThatCannotBeReadArePassedOverAndTheOthersStillCount) {
  QList<TSkippedLine> skipped;
  const TDays days = LoadDaySets({"9/27/2001", "x=A", "1=B"}, {"C=9/31/2001,10/1/2001,1,1", "D=9/27/2001,9/28/2001,1,1"},
                                 kIds, D(2001, 9, 27), skipped);
  EXPECT_EQ(days.calendarSet[1], TIndexSet{1});
  EXPECT_EQ(days.shownSet[0], TIndexSet{3});
  ASSERT_EQ(skipped.size(), 2);
  EXPECT_EQ(skipped[0].reason, QStringLiteral("'x' is not a valid integer value"));
  EXPECT_EQ(skipped[1].reason, QStringLiteral("'9/31/2001' is not a valid date"));
}

TEST(CalendarDaySets, EveryListedScheduleCanBeOnADay) {
  QStringList ids;
  for (int i = 0; i < 400; ++i) ids << QStringLiteral("S%1").arg(i);
  QList<TSkippedLine> skipped;
  TDays days = LoadDaySets({"9/27/2001", "0=S300\tS399"}, {}, ids, D(2001, 9, 27), skipped);
  EXPECT_EQ(days.calendarSet[0], (TIndexSet{300, 399}));
  QStringList lines{"9/27/2001"};
  SaveDaySets(lines, days, ids, D(2001, 9, 27), D(2001, 9, 27), skipped);
  EXPECT_EQ(lines, (QStringList{"9/27/2001", "0=S300\tS399"})) << "nothing dropped however long the list";
}

// Base date 10 days ago: a day after the window is counted again from today (75 becomes
// 65), a day before today disappears, a day of the window is written from its set alone,
// after the other lines, in the order of the days.
TEST(CalendarDaySets, SavingCountsEveryLineFromTodayAndDropsThePast) {
  TDays days;
  days.calendarSet[2] = {2};    // 29 September: C, the unknown id is gone
  days.shownSet[2] = {2, 4};    // what an auto set adds is not written
  days.calendarSet[5] = {3, 0}; // in schedule list order
  QStringList lines{"9/17/2001", "75=A", "5=B", "12=C\tGone", "100=D\tE", "9=E", "10=B", "x=A", "no day"};
  QList<TSkippedLine> skipped;
  SaveDaySets(lines, days, kIds, D(2001, 9, 27), D(2001, 9, 27), skipped);
  EXPECT_EQ(lines, (QStringList{"9/27/2001", "65=A", "90=D\tE", "x=A", "no day", "2=C", "5=A\tD"}));
  ASSERT_EQ(skipped.size(), 2) << "kept as they stand, and told";
  EXPECT_EQ(skipped[0].line, QStringLiteral("x=A"));
  EXPECT_EQ(skipped[1].line, QStringLiteral("no day"));
}

TEST(CalendarDaySets, AWindowLaterThanTodayIsCountedFromToday) {
  TDays days;
  days.calendarSet[0] = {1};
  QStringList lines;
  QList<TSkippedLine> skipped;
  // The window starts 61 days on; today's line 2 is outside it and stays.
  lines = {"9/27/01", "2=A"};
  SaveDaySets(lines, days, kIds, D(2001, 11, 27), D(2001, 9, 27), skipped);
  EXPECT_EQ(lines, (QStringList{"9/27/2001", "2=A", "61=B"}));
  lines.clear();
  SaveDaySets(lines, {}, kIds, D(2001, 9, 27), D(2001, 9, 27), skipped);
  EXPECT_EQ(lines, QStringList{"9/27/2001"}) << "an empty calendar gets its date line";
}

TEST(CalendarDaySets, AWindowOpenedBeforeMidnightWritesNoDayBeforeToday) {
  TDays days;
  days.calendarSet[0] = {0};
  days.calendarSet[1] = {1};
  QStringList lines{"9/26/2001"};
  QList<TSkippedLine> skipped;
  SaveDaySets(lines, days, kIds, D(2001, 9, 26), D(2001, 9, 27), skipped);
  EXPECT_EQ(lines, (QStringList{"9/27/2001", "0=B"}));
}

// Lines that cannot be read are kept, each once named, in their order among the lines kept;
// the days of the window follow them in the order of the days, a day with two lines once.
TEST(CalendarDaySets, LinesThatCannotBeReadAreKeptAndNamed) {
  TDays days;
  days.calendarSet[0] = {0, 1};
  days.calendarSet[3] = {2};
  days.calendarSet[4] = {0};
  QStringList lines{"9/27/2001", "junk", "0=A", "x=B", "1=B", "3=C", "y=C", "0=C", "70=A", ""};
  QList<TSkippedLine> skipped;
  SaveDaySets(lines, days, kIds, D(2001, 9, 27), D(2001, 9, 27), skipped);
  EXPECT_EQ(lines, (QStringList{"9/27/2001", "junk", "x=B", "y=C", "70=A", "", "0=A\tB", "3=C", "4=A"}));
  QStringList named;
  for (const TSkippedLine& line : skipped) named << line.line;
  EXPECT_EQ(named, (QStringList{"junk", "x=B", "y=C"}));
}
} // namespace
