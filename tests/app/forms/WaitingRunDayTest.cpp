// A calendar run that waits, in its run window or in "Schedule Overdue", while the computer
// sleeps (or the program is stopped, or the clock is set forward) across the schedule's time
// of the next day. "Daily" polls Back (Nightly, three reports) at 23:00; the calendar loads
// each day's plan at 06:00. When the computer wakes, the waiting run starts while its day
// lasts; once the schedule's next run has come it is dropped and named instead, and the next
// run polls alone: never two polls of one register for one night.
#include "CalendarRunFixture.h"
#include "ScheduleWindowsShown.h"
#include "Screenshots.h"

#include "TestSupport.h"
#include "app/CalendarMemory.h"
#include "app/CalendarRunsUnderWay.h"
#include "app/DataFolder.h"
#include "app/TMainTimer.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/TWaitMessage.h"
#include "schedule/SchedList.h"
#include "schedule/forms/ScheduleWindows.h"
#include "schedule/tSchedule.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace {
const QString kDroppedOn27th =
    QStringLiteral("The calendar's run of schedule \"Daily\" planned for 9/27/2001 was waiting to run, and its day is "
                   "over (the schedule's next run has come): its events not started are not run: Back, Nightly at "
                   "11:00:00 PM");

class WaitingRunDayTest : public CalendarRunFixture {
protected:
  WaitingRunDayTest() {
    RegisterScheduleForms();
    OpenSettingsFile(QStringLiteral("CalendarFiles"))->WriteFloat(QStringLiteral("Start Time"), 0.25);
    UpdateSchedule(QStringLiteral("Daily"), *MakeSchedule(0, {"Back/Nightly@23:00"}));
    QObject::connect(&timer, &TMainTimer::RunDropped, [this](const QString& line) { told << line; });
  }
  ~WaitingRunDayTest() override { FreeScheduleWindows(); }

  static TDateTime On(int day, int h, int m, int s = 0) {
    return TDateTime::FromQDateTime(QDateTime(QDate(2001, 9, day), QTime(h, m, s)));
  }
  // The calendar plans Daily for each day of September given.
  static void PlanOn(const QList<int>& days) {
    QByteArray text("9/27/2001\r\n");
    for (const int day : days) text += QByteArray::number(day - 27) + "=Daily\r\n";
    TestSupport::WriteFile(OpenDataFolder() + QStringLiteral("calendar.txt"), text);
  }
  void TickAt(TDateTime now) {
    clock.SetNow(now.ToQDateTime());
    timer.Tick();
  }
  void WindowTickAt(TfmSchedule& window, TDateTime now) {
    clock.SetNow(now.ToQDateTime());
    window.PollTimerTimer();
  }
  // The program's first ticks on the 27th: the plan of the 27th queues Daily for 23:00.
  void LoadThe27th(const QList<int>& days) {
    PlanOn(days);
    TickAt(On(27, 10, 0));
    TickAt(On(27, 10, 1));
    ASSERT_EQ(timer.QueuedRuns().size(), 1);
  }
  // Handed on at 22:55, the run of the 27th waits in its window, which counts down.
  TfmSchedule* WaitingInItsWindow(const QList<int>& days) {
    LoadThe27th(days);
    TickAt(On(27, 22, 55));
    TfmSchedule* window = ShownWindow<TfmSchedule>();
    if (!window) return nullptr;
    WindowTickAt(*window, On(27, 22, 58));
    EXPECT_EQ(window->lbNextPollTime->text(), QStringLiteral("2 minutes."));
    return window;
  }
  // The computer slept from 22:50 across 23:00: the tick at 23:02 offers the run of the 27th
  // in "Schedule Overdue", whose countdown is at 97 when the computer sleeps again.
  TfrmOvedueSched* WaitingInScheduleOverdue(const QList<int>& days) {
    LoadThe27th(days);
    TickAt(On(27, 23, 2));
    TfrmOvedueSched* dialog = ShownWindow<TfrmOvedueSched>();
    if (!dialog) return nullptr;
    for (int second = 1; second <= 3; ++second) {
      clock.SetNow(On(27, 23, 2, second).ToQDateTime());
      dialog->TheTimerTimer();
    }
    EXPECT_EQ(dialog->lblTimeLeft->text(), QStringLiteral("97"));
    return dialog;
  }
  // The rest of the dialog's countdown from the moment, a second a tick.
  void CountDownFrom(TfrmOvedueSched& dialog, TDateTime from) {
    for (int second = 1; dialog.HoldsSchedule(); ++second) {
      clock.SetNow(from.ToQDateTime().addSecs(second));
      dialog.TheTimerTimer();
    }
  }
  // The run of the 28th, offered when the computer woke at 23:30: "Run" pressed at 23:32,
  // and its window's first tick.
  void RunThe28thFrom(TfrmOvedueSched& dialog, const QList<TfmSchedule*>& before) {
    clock.SetNow(On(28, 23, 32).ToQDateTime());
    dialog.btnYes->click();
    QList<TfmSchedule*> windows = ShownWindows<TfmSchedule>();
    windows.removeIf([&](TfmSchedule* window) { return before.contains(window); });
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0]->Run().Line(0), QStringLiteral("2001/09/28  23:32:00   Back  Nightly  Pending"));
    WindowTickAt(*windows[0], On(28, 23, 32, 1));
  }
  QStringList JobMachines() {
    QStringList machines;
    for (const auto& job : Jobs()) machines << job->MachineId;
    return machines;
  }
  static QStringList LogEntries() {
    QStringList entries;
    const QString alias = QString::fromLatin1(EngineConfig::kDataAlias);
    if (!TSession::Default().Database(alias).TableExists(QStringLiteral("CommLog"))) return entries;
    TQuery query(alias);
    query.Exec(QStringLiteral("SELECT \"LogEntry\" FROM \"CommLog\" ORDER BY \"ID\""), {});
    while (query.Next()) entries << query.Value(0).toString();
    return entries;
  }
  // The run of the 27th dropped and named, in the log as well; the 28th's polled once, and
  // the calendar keeps no run under way.
  void ExpectThe27thDroppedAndThe28thPolledOnce(const QString& droppedAt) {
    EXPECT_EQ(told, QStringList{kDroppedOn27th});
    EXPECT_EQ(LogEntries(), QStringList{droppedAt + QLatin1Char(' ') + kDroppedOn27th + QStringLiteral("\r\n")});
    EXPECT_EQ(JobMachines(), (QStringList{"Back", "Back", "Back"})) << "one run's three polls";
    TCalendarMemory memory;
    EXPECT_TRUE(CalendarRunsUnderWay::All(memory).isEmpty());
  }

  // When the computer wakes at 23:30, the dialog of the 27th's run counts down, or its "Run"
  // is pressed, before the main timer ticks; the line is logged at the moment it is dropped.
  // The main timer's tick at 23:32 then offers the night's own run.
  void DropTheOverdueRunOfThe27th(const std::function<void(TfrmOvedueSched&)>& start, const QString& droppedAt) {
    TfrmOvedueSched* waited = WaitingInScheduleOverdue({27, 28, 29});
    ASSERT_NE(waited, nullptr);
    clock.SetNow(On(28, 23, 30).ToQDateTime());
    start(*waited);
    EXPECT_FALSE(waited->isVisible());
    EXPECT_TRUE(ShownWindows<TfmSchedule>().isEmpty()) << "no window for a dropped run";
    EXPECT_EQ(told, QStringList{kDroppedOn27th});
    TickAt(On(28, 23, 32));
    ASSERT_EQ(ShownWindows<TfrmOvedueSched>().size(), 1) << "the night's own run";
    RunThe28thFrom(*ShownWindow<TfrmOvedueSched>(), {});
    ExpectThe27thDroppedAndThe28thPolledOnce(droppedAt);
  }
  // The window of the run of the 27th ticks when the computer wakes, then the main timer.
  void StartsWhileItsDayLasts(const QList<int>& days, TDateTime wake) {
    TfmSchedule* waited = WaitingInItsWindow(days);
    ASSERT_NE(waited, nullptr);
    WindowTickAt(*waited, wake);
    EXPECT_EQ(JobMachines(), (QStringList{"Back", "Back", "Back"}));
    EXPECT_TRUE(told.isEmpty());
    EXPECT_TRUE(waited->lbStatusText->text().isEmpty());
    TickAt(wake);
    EXPECT_EQ(ShownWindows<TfmSchedule>(), QList<TfmSchedule*>{waited});
    EXPECT_TRUE(ShownWindows<TfrmOvedueSched>().isEmpty());
  }

  // The run of the 27th waits in its window; at 22:52 on the 28th its window's timer comes
  // first (windowFirst), or the main timer's, then the other.
  void DropTheWindowOfThe27thAt2252(bool windowFirst) {
    TfmSchedule* waited = WaitingInItsWindow({27, 28, 29});
    ASSERT_NE(waited, nullptr);
    if (windowFirst) WindowTickAt(*waited, On(28, 22, 52));
    TickAt(On(28, 22, 52));
    EXPECT_EQ(told, QStringList{kDroppedOn27th});
    EXPECT_EQ(waited->Run().Line(0), QStringLiteral("2001/09/27  23:00:00   Back  Nightly  Not Run"));
    EXPECT_EQ(waited->lbStatusText->text(), kDroppedOn27th);
    EXPECT_TRUE(waited->lbNextPollTime->text().isEmpty());
    WindowTickAt(*waited, On(28, 22, 53));
    EXPECT_TRUE(Jobs().empty()) << "nothing polled before 23:00";
    QList<TfmSchedule*> windows = ShownWindows<TfmSchedule>();
    windows.removeIf([&](TfmSchedule* window) { return window == waited; });
    ASSERT_EQ(windows.size(), 1) << "the night's own run";
    EXPECT_EQ(windows[0]->Run().Line(0), QStringLiteral("2001/09/28  23:00:00   Back  Nightly  Pending"));
    QCoreApplication::processEvents(); // the status bar's lines laid out
    SaveShot(*waited, windowFirst ? QStringLiteral("window-dropped-by-its-timer") : QStringLiteral("window-withdrawn"));
    WindowTickAt(*windows[0], On(28, 23, 0));
    WindowTickAt(*waited, On(28, 23, 0, 1));
    ExpectThe27thDroppedAndThe28thPolledOnce(QStringLiteral("10:52:00 PM"));
  }

  TMainTimer timer{OpenDataFolder()};
  QStringList told;
};

// The run window's timer reaches the event's time only when the computer wakes, a day late:
// the run's day is over, and the window says why it starts nothing; the main timer's tick
// then offers the night's own run, which polls once.
TEST_F(WaitingRunDayTest, ARunWindowThatWaitedPastTheNextRunsTimeIsDroppedAndTheNextRunPollsOnce) {
  TfmSchedule* waited = WaitingInItsWindow({27, 28, 29});
  ASSERT_NE(waited, nullptr);

  WindowTickAt(*waited, On(28, 23, 30));
  EXPECT_TRUE(Jobs().empty());
  EXPECT_EQ(told, QStringList{kDroppedOn27th});
  EXPECT_EQ(waited->Run().Line(0), QStringLiteral("2001/09/27  23:00:00   Back  Nightly  Not Run"));
  EXPECT_EQ(waited->lbSchedule->item(0)->text(), waited->Run().ShownLine(0));
  EXPECT_TRUE(waited->lbNextPollTime->text().isEmpty());
  EXPECT_FALSE(waited->Run().HoldsSchedule()) << "not among the runs Exit asks about";
  // The status bar shows the whole line, over as many lines as it takes.
  EXPECT_EQ(waited->lbStatusText->text(), kDroppedOn27th);
  QCoreApplication::processEvents();
  const QLabel& status = *waited->lbStatusText;
  EXPECT_TRUE(status.isVisible());
  EXPECT_LT(status.width(), status.fontMetrics().horizontalAdvance(kDroppedOn27th)) << "the line is wider than the window";
  EXPECT_GE(status.height(), status.heightForWidth(status.width())) << "no line of it cut off";
  EXPECT_GE(status.height(), 2 * status.fontMetrics().lineSpacing());
  SaveShot(*waited, QStringLiteral("waited-past-its-day"));

  TickAt(On(28, 23, 30));
  ASSERT_EQ(ShownWindows<TfrmOvedueSched>().size(), 1);
  RunThe28thFrom(*ShownWindow<TfrmOvedueSched>(), {waited});
  WindowTickAt(*waited, On(28, 23, 33));
  ExpectThe27thDroppedAndThe28thPolledOnce(QStringLiteral("11:30:00 PM"));
}

// "Schedule Overdue" counts down, or its "Run" is pressed, only once the computer woke after
// the night's own run had been offered: the run of the 27th is dropped, no window opens for
// it, and the run of the 28th polls once.
TEST_F(WaitingRunDayTest, AnOverdueRunWhoseCountdownEndsPastTheNextRunsTimeIsDroppedAndTheNextRunPollsOnce) {
  DropTheOverdueRunOfThe27th([this](TfrmOvedueSched& dialog) { CountDownFrom(dialog, On(28, 23, 30)); },
                             QStringLiteral("11:31:37 PM"));
}

TEST_F(WaitingRunDayTest, AnOverdueRunStartedByRunPastTheNextRunsTimeIsDroppedAndTheNextRunPollsOnce) {
  DropTheOverdueRunOfThe27th([](TfrmOvedueSched& dialog) { dialog.btnYes->click(); }, QStringLiteral("11:30:00 PM"));
}

// The main timer ticks first when the computer wakes at 23:30: it offers the night's own run,
// and the dialog of the run before, still counting down beside it, closes at once; its run
// is dropped and named, and only the night's own run polls.
TEST_F(WaitingRunDayTest, TheDialogOfTheRunBeforeClosesWhenTheNextRunIsOffered) {
  TfrmOvedueSched* waited = WaitingInScheduleOverdue({27, 28, 29});
  ASSERT_NE(waited, nullptr);
  const QPointer<TfrmOvedueSched> watched(waited);
  SaveShot(*waited, QStringLiteral("overdue-before-the-next-run"));
  TickAt(On(28, 23, 30));
  EXPECT_TRUE(watched.isNull() || !watched->isVisible()) << "closed";
  const QList<TfrmOvedueSched*> dialogs = ShownWindows<TfrmOvedueSched>();
  ASSERT_EQ(dialogs.size(), 1) << "one dialog a schedule";
  EXPECT_NE(dialogs[0], waited);
  EXPECT_EQ(dialogs[0]->lblName->text(), QStringLiteral("Daily"));
  EXPECT_EQ(told, QStringList{kDroppedOn27th});
  EXPECT_TRUE(ShownWindows<TfmSchedule>().isEmpty()) << "no window for the run withdrawn";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull()) << "freed";
  SaveShot(*dialogs[0], QStringLiteral("overdue-the-next-run-alone"));
  RunThe28thFrom(*dialogs[0], {});
  ExpectThe27thDroppedAndThe28thPolledOnce(QStringLiteral("11:30:00 PM"));
}

// A run whose day lasts starts as ever, in its window or from "Schedule Overdue", and
// nothing else runs beside it: a few minutes late; the next morning, before the night's own
// run; the next night, when the calendar plans no run for it.
TEST_F(WaitingRunDayTest, AWindowThatWaitedAFewMinutesPastItsTimeStartsTheRun) {
  StartsWhileItsDayLasts({27, 28, 29}, On(27, 23, 10));
}

TEST_F(WaitingRunDayTest, AWindowThatWaitedUntilTheNextMorningStartsTheRun) {
  StartsWhileItsDayLasts({27, 28, 29}, On(28, 8, 0));
}

TEST_F(WaitingRunDayTest, AWindowThatWaitedUntilTheNextNightStartsTheRunWhenThatNightHasNone) {
  StartsWhileItsDayLasts({27}, On(28, 23, 30));
}

TEST_F(WaitingRunDayTest, AnOverdueRunStartedAFewMinutesLateRuns) {
  TfrmOvedueSched* waited = WaitingInScheduleOverdue({27, 28, 29});
  ASSERT_NE(waited, nullptr);
  clock.SetNow(On(27, 23, 4).ToQDateTime());
  waited->btnYes->click();
  TfmSchedule* window = ShownWindow<TfmSchedule>();
  ASSERT_NE(window, nullptr);
  WindowTickAt(*window, On(27, 23, 4, 1));
  EXPECT_EQ(JobMachines(), (QStringList{"Back", "Back", "Back"}));
  EXPECT_TRUE(told.isEmpty());
  TickAt(On(27, 23, 5));
  EXPECT_EQ(ShownWindows<TfmSchedule>().size(), 1);
  EXPECT_TRUE(ShownWindows<TfrmOvedueSched>().isEmpty());
}

// The clock set forward (or the computer woke) on the 28th at 22:52, after the window of the
// night's own run opened (22:50) and before its 23:00 event, while the run of the 27th waits
// in its window. Whichever timer comes first, the run of the 27th is dropped and named, its
// window starts nothing, and the night's own run polls alone at 23:00.
TEST_F(WaitingRunDayTest, ARunWindowWhoseTimerComesAfterTheNextRunsWindowOpenedIsDroppedAndTheNextRunPollsOnce) {
  DropTheWindowOfThe27thAt2252(true);
}

TEST_F(WaitingRunDayTest, ARunWindowWaitingWhenTheNextRunIsHandedOnIsWithdrawnAndTheNextRunPollsOnce) {
  DropTheWindowOfThe27thAt2252(false);
}

// The run of the 27th was waiting in its window when the program stopped; the program is
// started again on the 28th at 22:52, after the window of the night's own run opened: the
// start drops and names the run of the 27th, offers nothing in "Schedule Overdue", and the
// night's own run polls alone.
TEST_F(WaitingRunDayTest, AStartAfterTheNextRunsWindowOpenedDropsTheRunOfTheDayBefore) {
  TfmSchedule* waited = WaitingInItsWindow({27, 28, 29});
  ASSERT_NE(waited, nullptr);
  delete waited; // the program stopped
  TMainTimer started(OpenDataFolder());
  QObject::connect(&started, &TMainTimer::RunDropped, [this](const QString& line) { told << line; });
  clock.SetNow(On(28, 22, 52).ToQDateTime());
  started.Tick();
  EXPECT_TRUE(ShownWindows<TfrmOvedueSched>().isEmpty()) << "never offered";
  const QString line = QString(kDroppedOn27th).replace(QStringLiteral("was waiting to run"),
                                                        QStringLiteral("was under way when the program stopped"));
  EXPECT_EQ(told, QStringList{line});
  clock.SetNow(On(28, 22, 53).ToQDateTime());
  started.Tick();
  TfmSchedule* window = ShownWindow<TfmSchedule>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Run().Line(0), QStringLiteral("2001/09/28  23:00:00   Back  Nightly  Pending"));
  WindowTickAt(*window, On(28, 23, 0));
  EXPECT_EQ(JobMachines(), (QStringList{"Back", "Back", "Back"})) << "one run's three polls";
  EXPECT_EQ(LogEntries(), QStringList{QStringLiteral("10:52:00 PM ") + line + QStringLiteral("\r\n")});
}

// "Run" pressed in the dialog of the run of the 27th at 23:30 on the 28th: the dialog asks
// the calendar whether its day is over, which reads today's plan behind the wait window, and
// the main timer's tick among the events it lets through offers the night's own run, which
// withdraws this very dialog. The dialog's schedule lives until its question has returned,
// the run of the 27th is named once, and nothing of it runs.
TEST_F(WaitingRunDayTest, AWithdrawalWhileTheDialogAsksAboutItsDayNamesTheRunOnce) {
  TfrmOvedueSched* waited = WaitingInScheduleOverdue({27, 28, 29});
  ASSERT_NE(waited, nullptr);
  const QPointer<TfrmOvedueSched> watched(waited);
  bool ticked = false;
  ScopedForm<WaitMessageRequest> wait([&](WaitMessageRequest&) {
    if (!std::exchange(ticked, true)) TickAt(On(28, 23, 30));
    return 1;
  });
  clock.SetNow(On(28, 23, 30).ToQDateTime());
  waited->btnYes->click();
  ASSERT_TRUE(ticked) << "the main timer ticked inside the question";
  EXPECT_TRUE(watched.isNull() || !watched->isVisible()) << "closed";
  EXPECT_EQ(told, QStringList{kDroppedOn27th}) << "named once";
  EXPECT_TRUE(ShownWindows<TfmSchedule>().isEmpty()) << "no window for the run withdrawn";
  const QList<TfrmOvedueSched*> dialogs = ShownWindows<TfrmOvedueSched>();
  ASSERT_EQ(dialogs.size(), 1) << "the night's own run";
  EXPECT_NE(dialogs[0], waited);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull()) << "freed once its call returned";
  RunThe28thFrom(*dialogs[0], {});
  ExpectThe27thDroppedAndThe28thPolledOnce(QStringLiteral("11:30:00 PM"));
}
} // namespace
