// Where the clock is set back, what the calendar did stays done: a run that a program before
// ran is not run again when a later program comes to its plan, and an event dropped whose
// line the communication log could not take is named again by the next start, never run,
// also where its start is ahead again.
#include "CalendarProgramFixture.h"

#include "model/CommLogTable.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <gtest/gtest.h>

namespace {
const QDate kBackDay(2026, 3, 4);
constexpr double kBackMinute = 1.0 / 1440.0;

double BackTime(int hour, int minute) { return (hour * 60 + minute) * kBackMinute; }

// While it lives, the communication log takes no line, as on a full disk.
class LogRefused {
public:
  LogRefused() {
    CommLogTable::Check(TSession::Default().Database(Alias()));
    TQuery(Alias()).Exec(QStringLiteral("CREATE TEMP TRIGGER log_refused BEFORE INSERT ON \"CommLog\" "
                                        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"),
                         {});
  }
  ~LogRefused() { TQuery(Alias()).Exec(QStringLiteral("DROP TRIGGER temp.log_refused"), {}); }
  LogRefused(const LogRefused&) = delete;
  LogRefused& operator=(const LogRefused&) = delete;

private:
  static QString Alias() { return QString::fromLatin1(EngineConfig::kDataAlias); }
};

class CalendarClockSetBackTest : public CalendarProgramFixture {
protected:
  // The calendar on, its load time 06:00, its last load then.
  static void SwitchOnLoadedAt(const QDateTime& lastTimeRan) {
    SwitchOn(BackTime(6, 0));
    OpenSettingsFile(QStringLiteral("CalendarFiles"))
        ->WriteFloat(QStringLiteral("Last Time Ran"), TDateTime::FromQDateTime(lastTimeRan).Days());
  }
  // The runs offered of the plan of the day.
  int OfferedOf(const QDate& planDay) const {
    int offered = 0;
    for (const FakeSchedule& run : Offered())
      if (!run.planned.isEmpty() && TDateTime(run.planned.first()).Date() == planDay) ++offered;
    return offered;
  }
};

// "Evening" (18:00, every day) runs on the 5th with the clock two days ahead; the clock is
// set back to the 3rd, and a new program runs from there until the computer sleeps across
// the load times of the 4th and the 5th. Waking on the 6th, it loads the plans it slept
// through: their runs ran before (the 5th's), or were behind the program before (the 4th's):
// none is offered, none named; the 6th's waits for its time.
TEST_F(CalendarClockSetBackTest, APlanSleptThroughWhoseRunsRanBeforeTheClockWentBackIsNotRunAgain) {
  SwitchOnLoadedAt(QDateTime(kBackDay.addDays(1), QTime(6, 0)));
  PlanEveryDay(QStringLiteral("Evening"), {BackTime(18, 0)}, {QStringLiteral("Front/Quick")}, kBackDay);
  StartProgramAt(QDateTime(kBackDay.addDays(1), QTime(10, 0)));
  TickAt(QDateTime(kBackDay.addDays(1), QTime(17, 51)));
  ASSERT_EQ(schedules.notStarted.size(), 1);
  schedules.notStarted[0].started(0);
  schedules.notStarted.clear();

  StartProgramAt(QDateTime(kBackDay.addDays(-1), QTime(10, 0)));
  EXPECT_TRUE(Offered().isEmpty());
  TickAt(QDateTime(kBackDay.addDays(2), QTime(12, 0)));
  EXPECT_TRUE(Offered().isEmpty());
  ASSERT_EQ(program->QueuedRuns().size(), 1);
  EXPECT_EQ(TDateTime(program->QueuedRuns()[0].runTime).ToQDateTime(), QDateTime(kBackDay.addDays(2), QTime(18, 0)));
  EXPECT_TRUE(named.isEmpty()) << named.join(QLatin1Char('\n')).toStdString();
}

// "Nightly" (Front at 23:00, Back at 23:20) is queued on the 4th. Its run is dropped while the
// communication log takes no line: waiting in its window past its day (Front started, Back
// dropped), or missed whole, the computer asleep until the 6th. The clock is then set back to
// the 4th at 22:00, before both starts, and the program started again with the log
// writable: what was dropped is named again, once, and never offered.
TEST_F(CalendarClockSetBackTest, EventsDroppedWhileTheLogRefusedTheirLineAreNamedAgainNotRunAfterTheClockWentBack) {
  struct Case {
    const char* what;
    bool waited; // else missed whole
    QString line;
  };
  const Case cases[] = {
      {"waited in its window past its day", true,
       "The calendar's run of schedule \"Nightly\" planned for 3/4/2026 was under way when the program stopped, and "
       "its day is over (it was over as they were dropped): its events not started are not run: Back, Quick at "
       "11:20:00 PM"},
      {"missed whole", false,
       "The calendar's run of schedule \"Nightly\" planned for 3/4/2026 was missed, and its day is over (it was over "
       "as they were dropped): its events are not run: Front, Nightly at 11:00:00 PM; Back, Quick at 11:20:00 PM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewSchedules();
    SwitchOnLoadedAt(QDateTime(kBackDay, QTime(5, 0)));
    PlanEveryDay(QStringLiteral("Nightly"), {BackTime(23, 0), BackTime(23, 20)},
                 {QStringLiteral("Front/Nightly"), QStringLiteral("Back/Quick")}, kBackDay);
    StartProgramAt(QDateTime(kBackDay, QTime(10, 0)));
    {
      const LogRefused refused;
      if (c.waited) {
        TickAt(QDateTime(kBackDay, QTime(22, 51)));
        ASSERT_EQ(schedules.notStarted.size(), 1);
        FakeSchedule waiting = schedules.notStarted.takeFirst();
        waiting.started(0);
        clock.SetNow(QDateTime(kBackDay.addDays(1), QTime(23, 30)));
        EXPECT_FALSE(waiting.AskDayOver().isEmpty()) << "dropped";
      } else {
        TickAt(QDateTime(kBackDay.addDays(2), QTime(8, 0)));
        EXPECT_EQ(OfferedOf(kBackDay), 0) << "its day is over";
      }
      ASSERT_FALSE(named.isEmpty());
    }
    named.clear();
    schedules.overdue.clear();
    schedules.notStarted.clear();

    StartProgramAt(QDateTime(kBackDay, QTime(22, 0)));
    TickAt(QDateTime(kBackDay, QTime(22, 51)));
    EXPECT_EQ(OfferedOf(kBackDay), 0) << "dropped, whatever the clock says now";
    EXPECT_EQ(named.join(QLatin1Char('\n')).toStdString(), c.line.toStdString());
    named.clear();
    StartProgramAt(QDateTime(kBackDay, QTime(22, 55)));
    EXPECT_EQ(OfferedOf(kBackDay), 0);
    EXPECT_TRUE(named.isEmpty()) << "named once the log took it";
  }
}
} // namespace
