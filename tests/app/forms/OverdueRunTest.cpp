// A calendar run the program missed, from the main timer to the run: "Schedule Overdue"
// offers it, and the event whose start was missed starts when the user presses "Run", or
// when the dialog's own countdown ends, not minutes later; an event still ahead keeps its
// time.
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
#include <QPushButton>

#include <gtest/gtest.h>

namespace {
class OverdueRunTest : public CalendarRunFixture {
protected:
  OverdueRunTest() {
    RegisterScheduleForms();
    // "Daily" (Front/Quick at 06:00, Back/Nightly at 18:00) was planned for yesterday, and
    // the calendar last loaded the day before: the first tick, at 10:00 today, finds it
    // overdue, its 06:00 event missed.
    TestSupport::WriteFile(OpenDataFolder() + QStringLiteral("calendar.txt"), "9/26/2001\r\n0=Daily\r\n");
    OpenSettingsFile(QStringLiteral("CalendarFiles"))->WriteFloat(QStringLiteral("Last Time Ran"), On(25, 12, 0).Days());
  }
  ~OverdueRunTest() override { FreeScheduleWindows(); }
  // The main timer's first tick.
  TfrmOvedueSched* Offered() {
    clock.SetNow(On(27, 10, 0).ToQDateTime());
    timer.Tick();
    return ShownWindow<TfrmOvedueSched>();
  }
  void ExpectMissedEventStartsAt(const QString& time) {
    TfmSchedule* window = ShownWindow<TfmSchedule>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Run().Line(0), QStringLiteral("2001/09/27  %1   Front  Quick  Pending").arg(time));
    EXPECT_EQ(window->Run().Line(1), QStringLiteral("2001/09/27  18:00:00   Back  Nightly  Pending"));
    window->PollTimerTimer();
    const auto jobs = Jobs();
    ASSERT_EQ(jobs.size(), 1u) << "started at the window's first tick";
    EXPECT_EQ(jobs[0]->MachineId, QStringLiteral("Front"));
  }

  TMainTimer timer{OpenDataFolder()};
};

TEST_F(OverdueRunTest, RunStartsTheMissedEventAtOnce) {
  TfrmOvedueSched* dialog = Offered();
  ASSERT_NE(dialog, nullptr);
  clock.SetNow(On(27, 10, 0).ToQDateTime().addSecs(30));
  dialog->btnYes->click();
  ExpectMissedEventStartsAt(QStringLiteral("10:00:30"));
}

TEST_F(OverdueRunTest, TheEndOfTheCountdownStartsTheMissedEvent) {
  TfrmOvedueSched* dialog = Offered();
  ASSERT_NE(dialog, nullptr);
  for (int second = 1; second <= 100; ++second) {
    clock.SetNow(On(27, 10, 0).ToQDateTime().addSecs(second));
    dialog->TheTimerTimer();
  }
  ExpectMissedEventStartsAt(QStringLiteral("10:01:40"));
}

// An event that falls due while the dialog counts down (10:01, between the tick at 10:00
// and the end of the countdown at 10:01:40) starts with the missed one, not a day later.
TEST_F(OverdueRunTest, AnEventDueDuringTheCountdownStartsWhenItEnds) {
  std::unique_ptr<tSchedule> daily = MakeSchedule(0, {"Front/Quick@06:00", "Back/Quick@10:01", "Back/Nightly@18:00"});
  ASSERT_TRUE(UpdateSchedule(QStringLiteral("Daily"), *daily));
  TfrmOvedueSched* dialog = Offered();
  ASSERT_NE(dialog, nullptr);
  for (int second = 1; second <= 100; ++second) {
    clock.SetNow(On(27, 10, 0).ToQDateTime().addSecs(second));
    dialog->TheTimerTimer();
  }
  TfmSchedule* window = ShownWindow<TfmSchedule>();
  ASSERT_NE(window, nullptr);
  QStringList lines;
  for (int row = 0; row < window->Run().RowCount(); ++row) lines << window->Run().Line(row);
  EXPECT_EQ(lines, (QStringList{"2001/09/27  10:01:40   Back  Quick  Pending", "2001/09/27  10:01:40   Front  Quick  Pending",
                                "2001/09/27  18:00:00   Back  Nightly  Pending"}));
  window->PollTimerTimer();
  window->PollTimerTimer();
  EXPECT_EQ(Jobs().size(), 2u) << "both started at the window's first ticks";
}
} // namespace
