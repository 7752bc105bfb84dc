// "Schedule Overdue": the countdown from 100, the calendar run it ends in, "Run" at once,
// and "Do Not Run" or the close box discarding the schedule.
#include "ScheduleRunFixture.h"

#include "comm/jobs/HisStatus.h"
#include "platform/sys/TBusyFlag.h"
#include "schedule/WaitingRuns.h"
#include "schedule/forms/ScheduleWindows.h"
#include "schedule/forms/WindowCascade.h"
#include "schedule/forms/TfmSchedule.h"
#include "schedule/forms/TfrmOvedueSched.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {
class TfrmOvedueSchedTest : public ScheduleRunFixture {
protected:
  TfrmOvedueSchedTest() {
    RegisterScheduleForms();
    clock.SetNow(At(10, 0).ToQDateTime());
    // The main timer moved the missed event to 10:04 and marked it; the other is still ahead.
    std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@10:04", "Back/Quick@18:00"});
    schedule->Event(1)->Overdue = true;
    dialog = std::make_unique<TfrmOvedueSched>(std::move(schedule));
  }
  ~TfrmOvedueSchedTest() override {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<TfmSchedule*>(top)) top->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static TfmSchedule* RunWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* w = qobject_cast<TfmSchedule*>(top); w && w->isVisible()) return w;
    return nullptr;
  }

  std::unique_ptr<TfrmOvedueSched> dialog;
};

TEST_F(TfrmOvedueSchedTest, LeftAloneItCountsDownAndRunsTheScheduleForTheCalendar) {
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Schedule Overdue"));
  EXPECT_EQ(dialog->lblName->text(), QStringLiteral("Daily"));
  EXPECT_EQ(dialog->lblTimeLeft->text(), QStringLiteral("000"));
  QStringList shown;
  for (int tick = 0; tick < 100; ++tick) {
    EXPECT_EQ(RunWindow(), nullptr) << "tick " << tick;
    clock.SetNow(At(10, 0).ToQDateTime().addSecs(tick + 1));
    dialog->TheTimerTimer();
    shown << dialog->lblTimeLeft->text();
  }
  EXPECT_EQ(shown.first(), QStringLiteral("99"));
  EXPECT_EQ(shown.last(), QStringLiteral("0"));
  EXPECT_FALSE(dialog->TheTimer->isActive());
  EXPECT_FALSE(dialog->HoldsSchedule());
  // The countdown was the wait: the missed event starts now, the other at its time.
  TfmSchedule* run = RunWindow();
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->Run().Line(0), QStringLiteral("2001/09/27  10:01:40   Front  Quick  Pending"));
  EXPECT_EQ(run->Run().Line(1), QStringLiteral("2001/09/27  18:00:00   Back  Quick  Pending"));
  run->PollTimerTimer();
  const auto jobs = Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0]->MachineId, QStringLiteral("Front"));
  EXPECT_TRUE(jobs[0]->StartedByCalendar);
}

// Pressed 30 s into the countdown, "Run" starts the missed event then, not at the time the
// main timer moved it to.
TEST_F(TfrmOvedueSchedTest, RunStartsTheMissedEventAtOnce) {
  for (int tick = 0; tick < 30; ++tick) dialog->TheTimerTimer();
  clock.SetNow(At(10, 0, 30).ToQDateTime());
  dialog->btnYes->click();
  EXPECT_FALSE(dialog->TheTimer->isActive());
  TfmSchedule* run = RunWindow();
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->Run().Line(0), QStringLiteral("2001/09/27  10:00:30   Front  Quick  Pending"));
  run->PollTimerTimer();
  EXPECT_EQ(Jobs().size(), 1u);
}

TEST_F(TfrmOvedueSchedTest, DoNotRunOrTheCloseBoxDiscardsTheSchedule) {
  for (int tick = 0; tick < 10; ++tick) dialog->TheTimerTimer();
  dialog->btnNo->click();
  EXPECT_FALSE(dialog->HoldsSchedule());
  EXPECT_FALSE(dialog->TheTimer->isActive());
  EXPECT_EQ(RunWindow(), nullptr);
  EXPECT_TRUE(Jobs().empty());

  auto other = std::make_unique<TfrmOvedueSched>(MakeSchedule(0, {"Front/Quick@10:04"}));
  other->show();
  other->close();
  other.reset();
  EXPECT_EQ(RunWindow(), nullptr);
  EXPECT_TRUE(Jobs().empty());
}
} // namespace

namespace {
// The calendar learns that the user turned the run down ("Do Not Run" or the close box);
// a dialog the program's Exit frees tells it nothing, so the run is offered again.
TEST_F(TfrmOvedueSchedTest, TurningTheRunDownTellsTheCalendarAndAnExitDoesNot) {
  int told = 0;
  const auto counted = [&] {
    std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@10:04"});
    schedule->Ended = [&] { ++told; };
    auto* shown = new TfrmOvedueSched(std::move(schedule));
    shown->show();
    return QPointer<TfrmOvedueSched>(shown);
  };
  counted()->btnNo->click();
  EXPECT_EQ(told, 1);
  counted()->close();
  EXPECT_EQ(told, 2);
  const QPointer<TfrmOvedueSched> stopped = counted();
  EXPECT_EQ(WaitingRuns::Waiting(), (QStringList{"Daily", "Daily"})) << "the fixture's dialog and this one";
  (void)dialog.release(); // the stop frees every dialog
  WaitingRuns::StopAll();
  EXPECT_TRUE(stopped.isNull());
  EXPECT_EQ(told, 2);
  EXPECT_TRUE(WaitingRuns::Waiting().isEmpty());
}

// Escape turns the run down as the close box does: no run, and the calendar is told, so
// that the run is not offered again at the next start.
TEST_F(TfrmOvedueSchedTest, EscapeTurnsTheRunDownAsTheCloseBoxDoes) {
  int told = 0;
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@10:04"});
  schedule->Ended = [&] { ++told; };
  auto* shown = new TfrmOvedueSched(std::move(schedule));
  shown->setAttribute(Qt::WA_DeleteOnClose);
  shown->show();
  const QPointer<TfrmOvedueSched> watched(shown);
  QTest::keyClick(shown, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(watched.isNull());
  EXPECT_EQ(RunWindow(), nullptr);
  EXPECT_TRUE(Jobs().empty());
  EXPECT_EQ(WaitingRuns::Waiting(), QStringList{"Daily"}) << "the fixture's dialog alone";
}

// Dialogs open at once are cascaded, not put exactly on top of each other.
TEST_F(TfrmOvedueSchedTest, SeveralDialogsAreCascaded) {
  dialog->show();
  auto second = std::make_unique<TfrmOvedueSched>(MakeSchedule(0, {"Front/Quick@10:04"}));
  second->show();
  auto third = std::make_unique<TfrmOvedueSched>(MakeSchedule(0, {"Front/Quick@10:04"}));
  third->show();
  const QPoint step(TWindowCascade::kStep, TWindowCascade::kStep);
  EXPECT_EQ(second->frameGeometry().topLeft(), dialog->frameGeometry().topLeft() + step);
  EXPECT_EQ(third->frameGeometry().topLeft(), second->frameGeometry().topLeft() + step);
}
} // namespace

namespace {
// The schedule the dialog holds follows a machine or script renamed while it counts down,
// as the stored schedules do: its run starts the event on the new ids.
TEST_F(TfrmOvedueSchedTest, TheHeldScheduleFollowsRenamedMachinesAndScripts) {
  RenameStored(StoredUsers::TKind::Machine, QStringLiteral("Back"), QStringLiteral("Aft"));
  RenameStored(StoredUsers::TKind::Script, QStringLiteral("Quick"), QStringLiteral("Brief"));
  clock.SetNow(At(10, 0, 30).ToQDateTime());
  dialog->btnYes->click();
  TfmSchedule* run = RunWindow();
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->Run().Line(0), QStringLiteral("2001/09/27  10:00:30   Front  Brief  Pending"));
  EXPECT_EQ(run->Run().Line(1), QStringLiteral("2001/09/27  18:00:00   Aft  Brief  Pending"));
  clock.SetNow(At(18, 0).ToQDateTime());
  run->PollTimerTimer();
  run->PollTimerTimer();
  QStringList started;
  for (const auto& job : Jobs()) started << job->MachineId + QLatin1Char('/') + job->ScriptId;
  EXPECT_EQ(started, (QStringList{"Front/Brief", "Aft/Brief"}));
  EXPECT_TRUE(run->lbStatusText->text().isEmpty()) << run->lbStatusText->text().toStdString();
}

// An event that falls due while the dialog counts down runs when the dialog hands the run
// on, with the missed one, not a day later; an event still ahead keeps its time. Also when
// the countdown crosses midnight.
TEST_F(TfrmOvedueSchedTest, AnEventThatFallsDueDuringTheCountdownRunsWhenItEnds) {
  struct Case {
    const char* name;
    TDateTime opened;
    QStringList events; // the first marked missed by the main timer
    QStringList lines;
  };
  const QList<Case> cases = {
      {"within the day", At(10, 0), {"Front/Quick@10:04", "Back/Quick@10:01", "Back/Nightly@18:00"},
       {"2001/09/27  10:01:40   Back  Quick  Pending", "2001/09/27  10:01:40   Front  Quick  Pending",
        "2001/09/27  18:00:00   Back  Nightly  Pending"}},
      {"across midnight", At(23, 58, 30), {"Front/Quick@00:02", "Back/Quick@23:59", "Back/Nightly@00:01"},
       {"2001/09/28  00:00:10   Back  Quick  Pending", "2001/09/28  00:00:10   Front  Quick  Pending",
        "2001/09/28  00:01:00   Back  Nightly  Pending"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clock.SetNow(c.opened.ToQDateTime());
    std::unique_ptr<tSchedule> schedule = MakeSchedule(0, c.events);
    schedule->Event(1)->Overdue = true;
    auto* offered = new TfrmOvedueSched(std::move(schedule));
    for (int second = 1; second <= 100; ++second) {
      clock.SetNow(c.opened.ToQDateTime().addSecs(second));
      offered->TheTimerTimer();
    }
    TfmSchedule* run = RunWindow();
    ASSERT_NE(run, nullptr);
    QStringList lines;
    for (int row = 0; row < run->Run().RowCount(); ++row) lines << run->Run().Line(row);
    EXPECT_EQ(lines, c.lines);
    delete run;
    delete offered;
  }
}
} // namespace

namespace {
// As it is about to run (its countdown ended, or "Run"), the dialog asks the calendar
// whether the run's day is over: a run the calendar dropped (the computer slept across the
// schedule's next run) opens no window, and the calendar, which has named and ended it, is
// told nothing more; a run whose day lasts runs, asked again as its event starts. A file the
// calendar reads that is held further down the stack is asked about again shortly.
TEST_F(TfrmOvedueSchedTest, ARunTheCalendarDropsAsItIsAboutToRunOpensNoWindow) {
  profile.intervals[QStringLiteral("OverdueBusyRetry")] = 0;
  for (const bool dropped : {false, true}) {
    SCOPED_TRACE(dropped ? "its day over" : "its day lasting");
    int asked = 0;
    int told = 0;
    std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@10:04"});
    schedule->Event(1)->Overdue = true;
    schedule->Ended = [&] { ++told; };
    tSchEvent* front = schedule->Event(1);
    schedule->DayOver = [&, front]() -> QString {
      if (++asked == 1) throw EFileBusy(QStringLiteral("The calendar file is busy"));
      front->NotRun = dropped;
      return dropped ? QStringLiteral("The calendar's run of schedule \"Daily\" ... is not run") : QString();
    };
    auto* offered = new TfrmOvedueSched(std::move(schedule));
    offered->setAttribute(Qt::WA_DeleteOnClose);
    offered->show();
    const QPointer<TfrmOvedueSched> watched(offered);
    offered->btnYes->click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(offered->HoldsSchedule());
    EXPECT_EQ(RunWindow(), nullptr);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(told, 0);
    TfmSchedule* run = RunWindow();
    ASSERT_EQ(run != nullptr, !dropped);
    if (!run) continue;
    run->PollTimerTimer();
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(Jobs().size(), 1u);
    delete run;
  }
  EXPECT_EQ(Jobs().size(), 1u);
}
} // namespace

namespace {
// The calendar withdraws the offers of a schedule whose next run it handed on: each dialog
// offering a run of that schedule asks its run, and the one whose run was withdrawn (the
// calendar answers the line that names it) closes and lets the schedule go, without a run
// and without telling the calendar anything more. A dialog whose run is still offered, a
// dialog of another schedule and a run already in its window stay as they were.
TEST_F(TfrmOvedueSchedTest, ADialogWhoseRunTheCalendarWithdrawsCloses) {
  struct Offer {
    const char* id;
    bool withdrawn; // what the calendar answers
  };
  const Offer offers[] = {{"Daily", true}, {"daily", false}, {"Weekly", true}};
  QStringList asked;
  int told = 0;
  QList<QPointer<TfrmOvedueSched>> dialogs;
  for (const Offer& offer : offers) {
    std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@10:04"});
    schedule->ScheduleId = QString::fromLatin1(offer.id);
    schedule->Ended = [&] { ++told; };
    schedule->DayOver = [&] { ++told; return QString(); };
    schedule->Withdrawn = [&asked, offer, front = schedule->Event(1)]() -> QString {
      asked << QString::fromLatin1(offer.id);
      front->NotRun = offer.withdrawn;
      return offer.withdrawn ? QStringLiteral("The calendar's run of schedule ... is not run") : QString();
    };
    auto* shown = new TfrmOvedueSched(std::move(schedule));
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->show();
    dialogs << shown;
  }
  dialog->btnYes->click(); // the fixture's "Daily", in its window now
  ASSERT_NE(RunWindow(), nullptr);

  WaitingRuns::Withdraw(QStringLiteral("DAILY"));
  EXPECT_EQ(asked, (QStringList{"Daily", "daily"})) << "the dialogs of the schedule, letter case aside";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dialogs[0].isNull()) << "closed and freed";
  ASSERT_FALSE(dialogs[1].isNull());
  EXPECT_TRUE(dialogs[1]->isVisible());
  EXPECT_TRUE(dialogs[1]->HoldsSchedule());
  EXPECT_TRUE(dialogs[1]->TheTimer->isActive()) << "still counting down";
  ASSERT_FALSE(dialogs[2].isNull());
  EXPECT_TRUE(dialogs[2]->HoldsSchedule());
  EXPECT_EQ(told, 0);
  EXPECT_EQ(WaitingRuns::Waiting(), (QStringList{"daily", "Weekly", "Daily"})) << "the dialogs left, and the run in its window";
  for (const QPointer<TfrmOvedueSched>& left : dialogs) delete left.data();
}
} // namespace

namespace {
// A run that may have run already (the program before could record nothing of its runs)
// is offered without a countdown: it says so, names the day of its plan and each event by
// machine, script and its time in the plan (the missed one's, not the time it was moved
// to), nothing runs however long it stays open, and "Run" runs it.
TEST_F(TfrmOvedueSchedTest, ARunThatMayHaveRunAlreadyRunsOnlyWhenAsked) {
  std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@10:04", "Back/Nightly@18:00"});
  schedule->Event(1)->Overdue = true;
  schedule->Event(1)->Planned = TDateTime(At(23, 0).Days() - 1);
  schedule->Event(2)->Planned = At(18, 0);
  schedule->MayHaveRun = true;
  schedule->PlanDay = TDateTime(std::floor(At(0, 0).Days()) - 1);
  auto asked = std::make_unique<TfrmOvedueSched>(std::move(schedule));
  asked->show();
  if (const QString shots = qEnvironmentVariable("TB_SHOT_DIR"); !shots.isEmpty())
    asked->grab().save(shots + QStringLiteral("/ScheduleOverdueMayHaveRun.png"));
  EXPECT_EQ(asked->lblCaption1->text(), QStringLiteral("This schedule (or part of this schedule) may have run already:\n"
                                                        "the program could not record what it ran before it was started "
                                                        "again."));
  EXPECT_EQ(asked->lblEvents->text(), QStringLiteral("Planned for 9/26/2001, its events not started:\n"
                                                      "Front, Quick at 11:00:00 PM\n"
                                                      "Back, Nightly at 6:00:00 PM"));
  EXPECT_TRUE(asked->lblEvents->isVisible());
  EXPECT_EQ(asked->lblCaption2->text(), QStringLiteral("This schedule runs only if 'Run' is pressed."));
  EXPECT_FALSE(asked->lblTimeLeft->isVisible());
  EXPECT_FALSE(asked->TheTimer->isActive()) << "no countdown";
  EXPECT_FALSE(dialog->lblEvents->isVisibleTo(dialog.get())) << "an ordinary offer names the schedule alone";
  clock.SetNow(At(10, 5).ToQDateTime());
  QTest::qWait(0);
  EXPECT_EQ(RunWindow(), nullptr);
  asked->btnYes->click();
  TfmSchedule* run = RunWindow();
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->Run().Line(0), QStringLiteral("2001/09/27  10:05:00   Front  Quick  Pending"));
}
} // namespace

namespace {
// The calendar withdraws one of the two events of the offer (the same event of the schedule's
// next run has come), not the other: the dialog stays, an offer that may have run already
// names the event left alone, and the run it starts shows the event withdrawn as not run and
// starts the other at its time.
TEST_F(TfrmOvedueSchedTest, ADialogWhoseRunTheCalendarWithdrawsInPartRunsTheRest) {
  const auto told = std::make_shared<int>(0); // lives as long as the windows that may tell
  for (const bool mayHaveRun : {false, true}) {
    SCOPED_TRACE(mayHaveRun ? "may have run" : "counting down");
    const size_t before = Jobs().size();
    std::unique_ptr<tSchedule> schedule = MakeSchedule(0, {"Front/Quick@10:04", "Back/Quick@18:00"});
    schedule->Event(1)->Overdue = true;
    schedule->MayHaveRun = mayHaveRun;
    schedule->PlanDay = TDateTime(std::floor(At(0, 0).Days()));
    schedule->Ended = [told] { ++*told; };
    schedule->Withdrawn = [front = schedule->Event(1)] {
      front->NotRun = true;
      return QStringLiteral("The calendar's run of schedule \"Daily\" ... Front, Quick at 10:00:00 AM");
    };
    auto* offered = new TfrmOvedueSched(std::move(schedule));
    offered->setAttribute(Qt::WA_DeleteOnClose);
    offered->show();
    const QPointer<TfrmOvedueSched> watched(offered);
    WaitingRuns::Withdraw(QStringLiteral("Daily"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(watched.isNull()) << "an event is left to run";
    EXPECT_TRUE(offered->HoldsSchedule());
    EXPECT_EQ(offered->TheTimer->isActive(), !mayHaveRun);
    if (mayHaveRun) {
      EXPECT_EQ(offered->lblEvents->text(), QStringLiteral("Planned for 9/27/2001, its events not started:\n"
                                                            "Back, Quick at 6:00:00 PM"));
    }
    offered->btnYes->click();
    TfmSchedule* run = RunWindow();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->Run().Line(0), QStringLiteral("2001/09/27  10:00:00   Front  Quick  Not Run"));
    EXPECT_EQ(run->Run().Line(1), QStringLiteral("2001/09/27  18:00:00   Back  Quick  Pending"));
    EXPECT_EQ(run->Run().NextIndex(), 1);
    run->PollTimerTimer();
    EXPECT_EQ(Jobs().size(), before) << "Front is not run";
    clock.SetNow(At(18, 0).ToQDateTime());
    run->PollTimerTimer();
    ASSERT_EQ(Jobs().size(), before + 1);
    EXPECT_EQ(Jobs().back()->MachineId, QStringLiteral("Back"));
    EXPECT_EQ(*told, 0);
    delete run;
    clock.SetNow(At(10, 0).ToQDateTime());
  }
}
} // namespace
