// "Daily" reads Front at 06:00, the calendar's load time, and Back at 06:05, planned every
// day: the run of a day reads Back that day and Front the next morning, beside the next day's
// run, which reads Back five minutes later. As the user sees it: the run windows, the
// "Schedule Overdue" of a run that may have run already, and what the registers are asked.
#include "CalendarRunFixture.h"
#include "ScheduleWindowsShown.h"
#include "Screenshots.h"

#include "TestSupport.h"
#include "app/CalendarRoom.h"
#include "app/DataFolder.h"
#include "app/TMainTimer.h"
#include "comm/jobs/HisStatus.h"
#include "schedule/SchedList.h"
#include "schedule/WaitingRuns.h"
#include "schedule/forms/ScheduleWindows.h"
#include "schedule/tSchedule.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

namespace {
class EventAtStartTimeTest : public CalendarRunFixture {
protected:
  EventAtStartTimeTest() {
    RegisterScheduleForms();
    OpenSettingsFile(QStringLiteral("CalendarFiles"))->WriteFloat(QStringLiteral("Start Time"), 0.25);
    UpdateSchedule(QStringLiteral("Daily"), *MakeSchedule(0, {"Front/Quick@06:00", "Back/Quick@06:05"}));
    TestSupport::WriteFile(OpenDataFolder() + QStringLiteral("calendar.txt"),
                           QByteArray("9/27/2001\r\n0=Daily\r\n1=Daily\r\n2=Daily\r\n"));
    Restart();
  }
  ~EventAtStartTimeTest() override { FreeScheduleWindows(); }

  // A program started anew; the windows of the one before gone with it.
  void Restart() {
    WaitingRuns::StopAll();
    timer = std::make_unique<TMainTimer>(OpenDataFolder());
    QObject::connect(timer.get(), &TMainTimer::RunDropped, [this](const QString& line) { told << line; });
  }
  static TDateTime At(int day, int h, int m, int s = 0) {
    return TDateTime::FromQDateTime(QDateTime(QDate(2001, 9, day), QTime(h, m, s)));
  }
  void TickAt(TDateTime now) {
    clock.SetNow(now.ToQDateTime());
    timer->Tick();
  }
  void WindowTickAt(TfmSchedule& window, TDateTime now) {
    clock.SetNow(now.ToQDateTime());
    window.PollTimerTimer();
  }
  static QStringList Rows(TfmSchedule& window) {
    QStringList rows;
    for (int row = 0; row < window.Run().RowCount(); ++row) rows << window.Run().Line(row);
    return rows;
  }
  // The machines asked so far, each job ended as a successful read.
  QStringList Polled() {
    for (const auto& job : Jobs()) {
      if (ended.contains(job->EventId)) continue;
      ended << job->EventId;
      polled << job->MachineId;
      End(*job, JobCallback::Success);
    }
    return polled;
  }
  // The run of the 27th, handed to its window as the plan of the 27th is loaded at 06:00; it
  // reads Back at 06:05.
  TfmSchedule* RunOfThe27th() {
    TickAt(At(27, 5, 50));
    TickAt(At(27, 6, 0));
    TfmSchedule* window = ShownWindow<TfmSchedule>();
    if (!window) return nullptr;
    EXPECT_EQ(Rows(*window), (QStringList{"2001/09/27  06:05:00   Back  Quick  Pending",
                                          "2001/09/28  06:00:00   Front  Quick  Pending"}));
    WindowTickAt(*window, At(27, 6, 5));
    EXPECT_EQ(Polled(), QStringList{"Back"});
    return window;
  }
  // At 06:00 on the 28th the main timer loads the day's plan and hands its run on, and the
  // window of the 27th's run starts Front, in the order given.
  void TheMorningOfThe28th(bool timerFirst) {
    TfmSchedule* first = RunOfThe27th();
    ASSERT_NE(first, nullptr);
    if (!timerFirst) WindowTickAt(*first, At(28, 6, 0));
    TickAt(At(28, 6, 0));
    if (timerFirst) WindowTickAt(*first, At(28, 6, 0));
    QList<TfmSchedule*> windows = ShownWindows<TfmSchedule>();
    windows.removeAll(first);
    ASSERT_EQ(windows.size(), 1) << "the run of the 28th";
    TfmSchedule* second = windows[0];
    EXPECT_EQ(Rows(*second), (QStringList{"2001/09/28  06:05:00   Back  Quick  Pending",
                                          "2001/09/29  06:00:00   Front  Quick  Pending"}));
    WindowTickAt(*second, At(28, 6, 5));
    EXPECT_EQ(Polled(), (QStringList{"Back", "Front", "Back"})) << "Front read for the 27th's plan, Back for the 28th's";
    EXPECT_EQ(Rows(*first), (QStringList{"2001/09/27  06:05:00   Back  Quick  Successfull",
                                         "2001/09/28  06:00:00   Front  Quick  Successfull"}));
    EXPECT_TRUE(first->lbStatusText->text().isEmpty()) << first->lbStatusText->text().toStdString();
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
    QCoreApplication::processEvents();
    SaveShot(*first, timerFirst ? QStringLiteral("start-time-run-27th-timer-first") : QStringLiteral("start-time-run-27th-window-first"));
    SaveShot(*second, QStringLiteral("start-time-run-28th"));
  }

  std::unique_ptr<TMainTimer> timer;
  QStringList told;
  QStringList polled;
  QSet<QString> ended;
};

TEST_F(EventAtStartTimeTest, FrontIsReadWhenTheMainTimerComesFirstAtTheStartTime) { TheMorningOfThe28th(true); }

TEST_F(EventAtStartTimeTest, FrontIsReadWhenTheWindowComesFirstAtTheStartTime) { TheMorningOfThe28th(false); }

// The computer sleeps from 06:01 on the 27th to 06:07 on the 28th, and the window of the 27th's
// run wakes with both its events due. The same event as its Back has come in the 28th's plan
// (06:05): Back of the 27th is named, and its line reads "Not Run"; Front of the 27th, due at
// 06:00 on the 28th, whose same event of the 28th's plan comes only the next morning, is read.
TEST_F(EventAtStartTimeTest, AWindowThatSleptAcrossTheNextStartTimeReadsTheEventWhoseDayLasts) {
  TickAt(At(27, 5, 50));
  TickAt(At(27, 6, 0));
  TfmSchedule* window = ShownWindow<TfmSchedule>();
  ASSERT_NE(window, nullptr);
  WindowTickAt(*window, At(28, 6, 7));
  WindowTickAt(*window, At(28, 6, 7, 1));
  EXPECT_EQ(Polled(), QStringList{"Front"});
  const QString line = QStringLiteral("The calendar's run of schedule \"Daily\" planned for 9/27/2001 was waiting to run, "
                                      "and its day is over for some of its events not started (the schedule's next run "
                                      "has come): they are not run: Back, Quick at 6:05:00 AM. Its other events still run.");
  EXPECT_EQ(told, QStringList{line});
  EXPECT_EQ(window->lbStatusText->text(), line);
  EXPECT_EQ(Rows(*window), (QStringList{"2001/09/27  06:05:00   Back  Quick  Not Run",
                                        "2001/09/28  06:00:00   Front  Quick  Successfull"}));
  QCoreApplication::processEvents();
  SaveShot(*window, QStringLiteral("slept-window-back-not-run"));
}

// The program before could not make the calendar's room (the disk full: it left the room
// empty), so this start cannot tell what it ran: the run of the 27th it catches up at 10:00
// is offered as one that may have run already, naming the day of its plan and its events,
// and nothing is read. Stopped before the answer and started again, the program offers it so
// again; "Run" reads Back at once and Front the next morning.
TEST_F(EventAtStartTimeTest, ARunThatMayHaveRunIsOfferedSoUntilItIsAnswered) {
  QFile room(QDir(CalendarRoom::Folder()).filePath(QString::fromLatin1(CalendarRoom::kName)));
  ASSERT_TRUE(room.open(QIODevice::WriteOnly));
  room.close();
  OpenSettingsFile(QStringLiteral("CalendarFiles"))->WriteFloat(QStringLiteral("Last Time Ran"), At(27, 0, 0).Days());
  const QString names = QStringLiteral("Planned for 9/27/2001, its events not started:\nFront, Quick at 6:00:00 AM\n"
                                       "Back, Quick at 6:05:00 AM");
  for (const int minute : {0, 10}) {
    SCOPED_TRACE(minute == 0 ? "the first start" : "the start after a stop before the answer");
    Restart();
    TickAt(At(27, 10, minute));
    TickAt(At(27, 10, minute + 1));
    const QList<TfrmOvedueSched*> offered = ShownWindows<TfrmOvedueSched>();
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0]->lblName->text(), QStringLiteral("Daily"));
    EXPECT_EQ(offered[0]->lblEvents->text(), names);
    EXPECT_FALSE(offered[0]->TheTimer->isActive()) << "no countdown";
    SaveShot(*offered[0], QStringLiteral("overdue-may-have-run-%1").arg(minute));
    EXPECT_TRUE(Polled().isEmpty());
  }
  clock.SetNow(At(27, 10, 20).ToQDateTime());
  ShownWindow<TfrmOvedueSched>()->btnYes->click();
  TfmSchedule* window = ShownWindow<TfmSchedule>();
  ASSERT_NE(window, nullptr);
  WindowTickAt(*window, At(27, 10, 20, 1));
  EXPECT_EQ(Polled(), QStringList{"Back"});
  EXPECT_EQ(Rows(*window), (QStringList{"2001/09/27  10:20:00   Back  Quick  Successfull",
                                        "2001/09/28  06:00:00   Front  Quick  Pending"}));
  SaveShot(*window, QStringLiteral("may-have-run-after-run"));
  Restart();
  TickAt(At(27, 10, 30));
  TickAt(At(27, 10, 31));
  EXPECT_TRUE(ShownWindows<TfrmOvedueSched>().isEmpty()) << "answered: Front waits for its time";
  TickAt(At(28, 5, 51));
  TfmSchedule* rest = ShownWindow<TfmSchedule>();
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(Rows(*rest), QStringList{"2001/09/28  06:00:00   Front  Quick  Pending"});
}
} // namespace
