// A calendar switched on in fresh settings plans from its first load on: the events whose
// start in their plan had passed by then never run, and the same runs' events still ahead
// run at their time, without a word about the others, at that start and at every later one.
#include "CalendarProgramFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
const QDate kFreshToday(2026, 3, 4);
constexpr double kFreshMinute = 1.0 / 1440.0;

double FreshTime(int hour, int minute) { return (hour * 60 + minute) * kFreshMinute; }
double FreshAt(const QDate& date, int hour, int minute) {
  return TDateTime::FromDate(date).Days() + FreshTime(hour, minute);
}

class CalendarFreshStartTest : public CalendarProgramFixture {
protected:
  // The runs of the schedule offered.
  QList<FakeSchedule> OfferedOf(const QString& id) const {
    QList<FakeSchedule> offered = Offered();
    offered.removeIf([&id](const FakeSchedule& run) { return run.id != id; });
    return offered;
  }
};

// Each schedule is planned every day; the calendar is switched on in fresh settings at the
// moment given. The run of the plan that the moment falls in leaves out the events that had
// passed, and starts the others at their start in the plan: at once when that passed after
// the first tick, else at their time. Nothing else is offered and nothing is named.
TEST_F(CalendarFreshStartTest, TheFirstDaysEventsStillAheadRunAndThosePastNever) {
  struct Case {
    const char* what;
    double startTime;
    QVector<double> times;
    QTime switchedOn;
    QList<int> leftOut;
    QList<int> overdue; // started at once (moved to a few minutes from the second tick)
    double planned;     // the start in the plan of the first event run
  };
  const Case cases[] = {
      {"load time 0:00, 08:00 and 20:00, on at 10:00", 0.0, {FreshTime(8, 0), FreshTime(20, 0)}, QTime(10, 0), {0}, {},
       FreshAt(kFreshToday, 20, 0)},
      {"load time 6:00, the day before's 23:00 and 05:00, on at 04:00", FreshTime(6, 0),
       {FreshTime(23, 0), FreshTime(5, 0)}, QTime(4, 0), {0}, {}, FreshAt(kFreshToday, 5, 0)},
      {"an event at the very moment of the first tick, loaded a minute later", 0.0,
       {FreshTime(10, 0), FreshTime(8, 0), FreshTime(12, 0)}, QTime(10, 0), {1}, {0}, FreshAt(kFreshToday, 10, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewSchedules();
    SwitchOn(c.startTime);
    PlanEveryDay(QStringLiteral("Daily"), c.times, {}, kFreshToday);
    StartProgramAt(QDateTime(kFreshToday, c.switchedOn));
    if (c.overdue.isEmpty()) {
      ASSERT_TRUE(OfferedOf(QStringLiteral("Daily")).isEmpty()) << "nothing of it is overdue";
      ASSERT_EQ(program->QueuedRuns().size(), 1);
      EXPECT_NEAR(program->QueuedRuns()[0].runTime, c.planned, 1e-9);
      TickAt(TDateTime(c.planned - 9 * kFreshMinute).ToQDateTime());
    }
    const QList<FakeSchedule> offered = OfferedOf(QStringLiteral("Daily"));
    ASSERT_EQ(offered.size(), 1);
    const FakeSchedule& run = offered[0];
    EXPECT_EQ(run.leftOut, c.leftOut);
    EXPECT_EQ(run.movedOverdue, c.overdue);
    EXPECT_EQ(schedules.overdue.size(), c.overdue.isEmpty() ? 0 : 1);
    EXPECT_EQ(run.planned.size() + run.leftOut.size(), c.times.size()) << "every other event has its start";
    EXPECT_NEAR(run.planned.value(run.EventsToRun().value(0)), c.planned, 1e-9);
    // As the run is about to start its first event, the calendar drops none of them.
    clock.SetNow(TDateTime(std::max(c.planned, TDateTime::FromQDateTime(clock.Now()).Days())).ToQDateTime());
    FakeSchedule asked = run;
    EXPECT_EQ(asked.AskDayOver(), "");
    EXPECT_TRUE(named.isEmpty()) << named.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(prompter.shown.isEmpty());
  }
}

// The program switched on fresh at 10:00 ("Daily" at 08:00 and 20:00, "Eleven" at 11:00,
// which runs and so is the last run serviced) ends before Daily's run is done, and starts
// again: Daily's 20:00 event is still offered, once, and its 08:00 event never.
TEST_F(CalendarFreshStartTest, ALaterStartKeepsWhatTheFirstLoadLeftOut) {
  struct Case {
    const char* what;
    QTime end;          // of the first program (Daily's run handed on at 19:51 when later)
    QDateTime restart;
    bool overdue;
  };
  const QDate tomorrow = kFreshToday.addDays(1);
  const Case cases[] = {
      {"ended at noon, restarted at 13:00", QTime(12, 0), QDateTime(kFreshToday, QTime(13, 0)), false},
      {"ended at noon, restarted at 21:00", QTime(12, 0), QDateTime(kFreshToday, QTime(21, 0)), true},
      {"ended while the run waited, restarted at 21:00", QTime(19, 55), QDateTime(kFreshToday, QTime(21, 0)), true},
      {"ended while the run waited, restarted the next morning", QTime(19, 55), QDateTime(tomorrow, QTime(7, 0)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewSchedules();
    SwitchOn(0.0);
    PlanEveryDay(QStringLiteral("Daily"), {FreshTime(8, 0), FreshTime(20, 0)}, {}, kFreshToday);
    PlanEveryDay(QStringLiteral("Eleven"), {FreshTime(11, 0)}, {}, kFreshToday);
    StartProgramAt(QDateTime(kFreshToday, QTime(10, 0)));
    TickAt(QDateTime(kFreshToday, QTime(10, 51)));
    ASSERT_EQ(schedules.notStarted.size(), 1);
    schedules.notStarted[0].started(0); // Eleven
    if (c.end > QTime(19, 51)) TickAt(QDateTime(kFreshToday, QTime(19, 51)));
    ASSERT_EQ(schedules.notStarted.size(), c.end > QTime(19, 51) ? 2 : 1);
    schedules.notStarted.clear();
    clock.SetNow(QDateTime(kFreshToday, c.end));

    StartProgramAt(c.restart);
    if (!c.overdue) TickAt(QDateTime(kFreshToday, QTime(19, 51)));
    QList<FakeSchedule> offered = OfferedOf(QStringLiteral("Daily"));
    offered.removeIf([](const FakeSchedule& run) {
      return !run.planned.contains(1) || TDateTime(run.planned.value(1)).Date() != kFreshToday;
    });
    ASSERT_EQ(offered.size(), 1) << "today's run, once";
    EXPECT_EQ(offered[0].leftOut, QList<int>{0});
    EXPECT_NEAR(offered[0].planned.value(1), FreshAt(kFreshToday, 20, 0), 1e-9);
    EXPECT_EQ(offered[0].movedOverdue, c.overdue ? QList<int>{1} : QList<int>{});
    EXPECT_TRUE(OfferedOf(QStringLiteral("Eleven")).isEmpty()) << "it ran";
    EXPECT_TRUE(named.isEmpty()) << named.join(QLatin1Char('\n')).toStdString();
  }
}
} // namespace
