// A calendar run that the program's end interrupts, from the main timer through the real
// windows: "Daily" polls Front (Quick) at 10:00 and Back (Nightly) at 10:20 on 28 September,
// and its run window opens at 09:51. Whether the program is killed while the window counts
// down or ended by Exit with "Yes" once the 10:00 poll has started, its next start offers
// the polls that had not started, and each poll runs once.
#include "CalendarRunFixture.h"
#include "RecordingEffector.h"
#include "ScheduleWindowsShown.h"
#include "Screenshots.h"

#include "TestSupport.h"
#include "app/DataFolder.h"
#include "app/TMainActivation.h"
#include "app/TMainTimer.h"
#include "app/forms/TfrmMainMenu.h"
#include "schedule/SchedList.h"
#include "schedule/forms/ScheduleWindows.h"
#include "schedule/tSchedule.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {
class CalendarRunEndingsTest : public CalendarRunFixture {
protected:
  // The calendar loads each day's plan at 06:00 and plans "Daily" for the 28th.
  CalendarRunEndingsTest() {
    RegisterScheduleForms();
    OpenSettingsFile(QStringLiteral("CalendarFiles"))->WriteFloat(QStringLiteral("Start Time"), 0.25);
    TestSupport::WriteFile(OpenDataFolder() + QStringLiteral("calendar.txt"), "9/27/2001\r\n1=Daily\r\n");
    UpdateSchedule(QStringLiteral("Daily"), *MakeSchedule(0, {"Front/Quick@10:00", "Back/Nightly@10:20"}));
  }
  ~CalendarRunEndingsTest() override { FreeScheduleWindows(); }

  static TDateTime On28(int h, int m, int s = 0, int ms = 0) {
    return TDateTime::FromQDateTime(QDateTime(QDate(2001, 9, 28), QTime(h, m, s, ms)));
  }
  void TickAt(TMainTimer& timer, TDateTime now) {
    clock.SetNow(now.ToQDateTime());
    timer.Tick();
  }
  void WindowTickAt(TfmSchedule& window, TDateTime now) {
    clock.SetNow(now.ToQDateTime());
    window.PollTimerTimer();
  }
  // The program's calendar loads yesterday's plan at 06:01, the 28th's at 06:02, and opens
  // Daily's run window at 09:51, nine minutes ahead of its first poll.
  TfmSchedule* OpenRunWindow(TMainTimer& timer) {
    for (const TDateTime now : {On28(6, 1), On28(6, 2), On28(9, 51)}) TickAt(timer, now);
    return ShownWindow<TfmSchedule>();
  }
  // The machine of each job queued, in the order queued.
  QStringList JobMachines() {
    QStringList machines;
    for (const auto& job : Jobs()) machines << job->MachineId;
    return machines;
  }
  // The program started again at 10:30, once every poll ran, offers nothing.
  void ExpectNothingOfferedAt1030() {
    const int windows = int(ShownWindows<TfmSchedule>().size());
    TMainTimer later(OpenDataFolder());
    TickAt(later, On28(10, 30));
    TickAt(later, On28(10, 31));
    EXPECT_TRUE(ShownWindows<TfrmOvedueSched>().isEmpty());
    EXPECT_EQ(ShownWindows<TfmSchedule>().size(), windows);
    EXPECT_TRUE(later.QueuedRuns().isEmpty());
  }
};

TEST_F(CalendarRunEndingsTest, KilledWhileTheWindowCountsDownTheNextStartOffersBothPolls) {
  {
    TMainTimer timer(OpenDataFolder());
    TfmSchedule* window = OpenRunWindow(timer);
    ASSERT_NE(window, nullptr);
    WindowTickAt(*window, On28(9, 55));
    // The kill: the timer and the window go, and nothing of theirs is told or written.
    delete window;
  }
  ASSERT_TRUE(Jobs().empty());

  // Started again at 10:10, between the polls: the run is offered once.
  TMainTimer restarted(OpenDataFolder());
  TickAt(restarted, On28(10, 10));
  TickAt(restarted, On28(10, 11));
  ASSERT_EQ(ShownWindows<TfrmOvedueSched>().size(), 1);
  TfrmOvedueSched* dialog = ShownWindow<TfrmOvedueSched>();
  EXPECT_EQ(dialog->lblName->text(), QStringLiteral("Daily"));
  SaveShot(*dialog, QStringLiteral("overdue-after-kill"));
  clock.SetNow(On28(10, 11, 30).ToQDateTime());
  dialog->btnYes->click();
  TfmSchedule* run = ShownWindow<TfmSchedule>();
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->Run().RowCount(), 2);
  WindowTickAt(*run, On28(10, 11, 30, 100));
  EXPECT_EQ(JobMachines(), QStringList{"Front"}) << "the missed poll starts at once";
  WindowTickAt(*run, On28(10, 19, 59));
  EXPECT_EQ(JobMachines(), QStringList{"Front"});
  WindowTickAt(*run, On28(10, 20));
  EXPECT_EQ(JobMachines(), (QStringList{"Front", "Back", "Back", "Back"})) << "the other at its time";
  SaveShot(*run, QStringLiteral("run-after-kill"));
  ExpectNothingOfferedAt1030();
}

TEST_F(CalendarRunEndingsTest, EndedByExitAfterTheFirstPollTheNextStartRunsTheOtherAtItsTime) {
  RecordingEffector effector;
  TMainActivation activation;
  auto program = std::make_unique<TfrmMainMenu>(effector, activation);
  program->show();
  QCoreApplication::processEvents();
  TfmSchedule* window = OpenRunWindow(*program->MainTimer());
  ASSERT_NE(window, nullptr);
  WindowTickAt(*window, On28(10, 0));
  ASSERT_EQ(JobMachines(), QStringList{"Front"}) << "the 10:00 poll started";

  prompter.answers = {Prompter::Yes};
  program->close();
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("These schedules are still waiting to run:\nDaily\n\nStop them and exit? The "
                                                   "calendar's events that have not started are offered again at the next start."));
  EXPECT_TRUE(ShownWindows<TfmSchedule>().isEmpty()) << "stopped with the program";
  program.reset();

  // Started again at 10:05: the 10:20 poll runs at its time, alone.
  TMainTimer restarted(OpenDataFolder());
  TickAt(restarted, On28(10, 5));
  TickAt(restarted, On28(10, 6));
  EXPECT_TRUE(ShownWindows<TfmSchedule>().isEmpty());
  TickAt(restarted, On28(10, 11));
  EXPECT_TRUE(ShownWindows<TfrmOvedueSched>().isEmpty());
  ASSERT_EQ(ShownWindows<TfmSchedule>().size(), 1);
  TfmSchedule* rest = ShownWindow<TfmSchedule>();
  EXPECT_EQ(rest->Run().RowCount(), 1);
  SaveShot(*rest, QStringLiteral("rest-after-exit"));
  WindowTickAt(*rest, On28(10, 19, 59));
  EXPECT_EQ(JobMachines(), QStringList{"Front"});
  WindowTickAt(*rest, On28(10, 20));
  EXPECT_EQ(JobMachines(), (QStringList{"Front", "Back", "Back", "Back"}));
  ExpectNothingOfferedAt1030();
}
} // namespace
