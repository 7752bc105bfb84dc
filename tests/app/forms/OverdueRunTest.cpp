// A calendar run the program missed, from the main timer to the run: "Schedule Overdue"
// offers it, and the events whose start in the run's plan was missed start when the user
// presses "Run", or when the dialog's own countdown ends, not minutes later; an event of
// the plan still ahead keeps its time, and an event of yesterday's plan never waits for its
// time of day today.
#include "CalendarRunFixture.h"
#include "ScheduleWindowsShown.h"

#include "TestSupport.h"
#include "app/DataFolder.h"
#include "app/TMainTimer.h"
#include "schedule/SchedList.h"
#include "schedule/tSchedule.h"
#include "schedule/forms/ScheduleWindows.h"
#include "schedule/forms/TfmSchedule.h"
#include "schedule/forms/TfrmOvedueSched.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {
class OverdueRunTest : public CalendarRunFixture {
protected:
  OverdueRunTest() {
    RegisterScheduleForms();
    OpenSettingsFile(QStringLiteral("CalendarFiles"))->WriteFloat(QStringLiteral("Last Time Ran"), On(25, 12, 0).Days());
  }
  ~OverdueRunTest() override { FreeScheduleWindows(); }
  // "Daily" (Front/Quick at 06:00, Back/Nightly at 18:00) is planned for the day of
  // September given, and the calendar last loaded on the 25th: the main timer's ticks at
  // 10:00 on the 27th (yesterday's plan) and at 10:01 (today's) offer it overdue.
  TfrmOvedueSched* OfferedFromPlanOf(int day) {
    TestSupport::WriteFile(OpenDataFolder() + QStringLiteral("calendar.txt"),
                           QStringLiteral("9/%1/2001\r\n0=Daily\r\n").arg(day).toLatin1());
    for (const int minute : {0, 1}) {
      clock.SetNow(On(27, 10, minute).ToQDateTime());
      timer.Tick();
    }
    return ShownWindow<TfrmOvedueSched>();
  }
  QStringList RunLines() {
    TfmSchedule* window = ShownWindow<TfmSchedule>();
    QStringList lines;
    for (int row = 0; window && row < window->Run().RowCount(); ++row) lines << window->Run().Line(row);
    return lines;
  }
  // Today's run: its 06:00 event missed, its 18:00 event still ahead.
  void ExpectMissedEventStartsAt(const QString& time) {
    EXPECT_EQ(RunLines(), (QStringList{QStringLiteral("2001/09/27  %1   Front  Quick  Pending").arg(time),
                                       "2001/09/27  18:00:00   Back  Nightly  Pending"}));
    ASSERT_EQ(JobsAfterWindowTicks(1), 1u) << "started at the window's first tick";
    const auto jobs = Jobs();
    EXPECT_EQ(jobs[0]->MachineId, QStringLiteral("Front"));
  }
  // The run window's first ticks, one a start; the jobs queued then.
  size_t JobsAfterWindowTicks(int ticks) {
    TfmSchedule* window = ShownWindow<TfmSchedule>();
    for (int tick = 0; window && tick < ticks; ++tick) window->PollTimerTimer();
    return Jobs().size();
  }
  void CountDownFrom(TfrmOvedueSched& dialog, const QDateTime& opened) {
    for (int second = 1; second <= 100; ++second) {
      clock.SetNow(opened.addSecs(second));
      dialog.TheTimerTimer();
    }
  }

  TMainTimer timer{OpenDataFolder()};
};

TEST_F(OverdueRunTest, RunStartsTheMissedEventAtOnce) {
  TfrmOvedueSched* dialog = OfferedFromPlanOf(27);
  ASSERT_NE(dialog, nullptr);
  clock.SetNow(On(27, 10, 1).ToQDateTime().addSecs(30));
  dialog->btnYes->click();
  ExpectMissedEventStartsAt(QStringLiteral("10:01:30"));
}

TEST_F(OverdueRunTest, TheEndOfTheCountdownStartsTheMissedEvent) {
  TfrmOvedueSched* dialog = OfferedFromPlanOf(27);
  ASSERT_NE(dialog, nullptr);
  CountDownFrom(*dialog, On(27, 10, 1).ToQDateTime());
  ExpectMissedEventStartsAt(QStringLiteral("10:02:40"));
}

// An event that falls due while the dialog counts down (10:02, between the tick at 10:01
// and the end of the countdown at 10:02:40) starts with the missed one, not a day later.
TEST_F(OverdueRunTest, AnEventDueDuringTheCountdownStartsWhenItEnds) {
  std::unique_ptr<tSchedule> daily = MakeSchedule(0, {"Front/Quick@06:00", "Back/Quick@10:02", "Back/Nightly@18:00"});
  ASSERT_TRUE(UpdateSchedule(QStringLiteral("Daily"), *daily));
  TfrmOvedueSched* dialog = OfferedFromPlanOf(27);
  ASSERT_NE(dialog, nullptr);
  CountDownFrom(*dialog, On(27, 10, 1).ToQDateTime());
  EXPECT_EQ(RunLines(), (QStringList{"2001/09/27  10:02:40   Back  Quick  Pending", "2001/09/27  10:02:40   Front  Quick  Pending",
                                     "2001/09/27  18:00:00   Back  Nightly  Pending"}));
  EXPECT_EQ(JobsAfterWindowTicks(2), 2u) << "both started at the window's first ticks";
}

// Yesterday's run, offered at the first tick: its 18:00 event was missed as much as its
// 06:00 one, and starts with it when "Run" is pressed, not at 18:00 today.
TEST_F(OverdueRunTest, EveryMissedEventOfYesterdaysRunStartsAtOnce) {
  TfrmOvedueSched* dialog = OfferedFromPlanOf(26);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->lblName->text(), QStringLiteral("Daily"));
  clock.SetNow(On(27, 10, 2).ToQDateTime());
  dialog->btnYes->click();
  EXPECT_EQ(RunLines(), (QStringList{"2001/09/27  10:02:00   Back  Nightly  Pending",
                                     "2001/09/27  10:02:00   Front  Quick  Pending"}));
  EXPECT_EQ(JobsAfterWindowTicks(2), 4u) << "Nightly's three jobs and Quick's one, at the window's first ticks";
}
} // namespace
