// The calendar files name schedules by id and keep up with what the lists do to them: a
// schedule renamed in the "Schedule List" still runs on its calendar day (and a run it had
// today is not run again under its new id), and a script deleted in the "Script List"
// takes the schedule left without events, and that schedule's colour sets, in the same
// step, so that the "Schedule List" has nothing left to repair; a machine deleted from inside
// the event editor leaves the schedule being edited as well.
#include "CalendarRunFixture.h"

#include "TestSupport.h"
#include "app/DataFolder.h"
#include "app/TMainTimer.h"
#include "comm/scripts/ScrptForms.h"
#include "comm/scripts/ScrptList.h"
#include "comm/scripts/forms/TfmScrptSelct.h"
#include "app/machines/forms/TfmMachSelct.h"
#include "comm/scripts/tScrpt.h"
#include "model/EcrForms.h"
#include "model/MachineList.h"
#include "model/tMachine.h"
#include "platform/sys/FormRegistry.h"
#include "schedule/SchedList.h"
#include "schedule/ScheduleForms.h"
#include "schedule/WaitingRuns.h"
#include "schedule/forms/TfmSchedEventMaint.h"
#include "schedule/forms/TfmSchedSelct.h"
#include "schedule/forms/TfrmOvedueSched.h"
#include "schedule/forms/TfmScheduleMaint.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {
class CalendarFollowsSchedulesTest : public CalendarRunFixture {
protected:
  // The calendar loads each day's schedules at 06:00; no repair is left from before.
  CalendarFollowsSchedulesTest() {
    OpenSettingsFile(QStringLiteral("CalendarFiles"))->WriteFloat(QStringLiteral("Start Time"), 0.25);
    TakeScheduleRepairs();
  }

  void WriteFile(const char* name, const QByteArray& bytes) {
    QFile file(OpenDataFolder() + QLatin1String(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  static QByteArray FileText(const char* name) { return TestSupport::ReadFile(OpenDataFolder() + QLatin1String(name)); }

  // "Schedule List": Edit on the schedule, the editor renaming it.
  void RenameInTheList(const QString& id, const QString& newId) {
    ScopedForm<ScheduleMaintRequest> editor([&](ScheduleMaintRequest& r) {
      r.schedule.ScheduleId = newId;
      return ScheduleForms::FormOk;
    });
    ScheduleListRequest request;
    request.mode = 1;
    TfmSchedSelct window(request);
    window.SchedList->setCurrentItem(window.SchedList->findItems(id, Qt::MatchExactly).value(0));
    window.findChild<QPushButton*>(QStringLiteral("btnEdit"))->click();
  }

  void TickAt(TMainTimer& timer, TDateTime now) {
    clock.SetNow(now.ToQDateTime());
    timer.Tick();
  }

  std::unique_ptr<TScheduleRun> run;
  int runs = 0;
  ScopedForm<ScheduleRunRequest> runWindow{[this](ScheduleRunRequest& r) { return run = std::move(r.run), ++runs, 1; }};
  int overdue = 0;
  ScopedForm<ScheduleOverdueRequest> overdueDialog{[this](ScheduleOverdueRequest&) { return ++overdue, 1; }};
};

// "Daily" is planned for the 28th by the calendar and by an auto-schedule set, with its
// colour; renamed "Nightly" on the 27th, the files name "Nightly" and the main timer starts
// it on the 28th ten minutes ahead of its 18:00 event.
TEST_F(CalendarFollowsSchedulesTest, AScheduleRenamedInTheScheduleListStillRunsOnItsCalendarDay) {
  clock.SetNow(On(27, 10, 0).ToQDateTime());
  WriteFile("calendar.txt", "9/27/2001\r\n1=Daily\r\n5=Weekly\tDaily\r\n");
  WriteFile("autosets.txt", "Daily=10/1/2001,10/31/2001,1,1\r\n");
  WriteFile("colors.txt", "Daily=8421631\r\nDaily\tWeekly=255\r\n");
  RenameInTheList(QStringLiteral("Daily"), QStringLiteral("Nightly"));
  EXPECT_TRUE(prompter.Texts().isEmpty()) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(StoredScheduleIds(), QStringList{"Nightly"});
  EXPECT_EQ(FileText("calendar.txt"), QByteArray("9/27/2001\r\n1=Nightly\r\n5=Weekly\tNightly\r\n"));
  EXPECT_EQ(FileText("autosets.txt"), QByteArray("Nightly=10/1/2001,10/31/2001,1,1\r\n"));
  EXPECT_EQ(FileText("colors.txt"), QByteArray("Nightly=8421631\r\nNightly\tWeekly=255\r\n"));

  TMainTimer timer(OpenDataFolder());
  for (const TDateTime now : {On(27, 10, 1), On(28, 5, 59), On(28, 6, 1), On(28, 17, 49)}) TickAt(timer, now);
  EXPECT_EQ(runs, 0);
  TickAt(timer, On(28, 17, 51));
  ASSERT_TRUE(run) << "started by the calendar on its day";
  EXPECT_EQ(run->ScheduleId(), QStringLiteral("Nightly"));
  EXPECT_EQ(overdue, 0);
}

// Renamed after today's run was handed on, the schedule is not planned again for today
// under its new id: no second run, no overdue dialog. Its next day still runs.
TEST_F(CalendarFollowsSchedulesTest, ARunHandedOnTodayIsNotRunAgainUnderTheNewId) {
  WriteFile("calendar.txt", "9/27/2001\r\n0=Daily\r\n1=Daily\r\n");
  TMainTimer timer(OpenDataFolder());
  for (const TDateTime now : {On(27, 10, 1), On(27, 10, 2), On(27, 17, 51)}) TickAt(timer, now);
  ASSERT_EQ(runs, 1);
  clock.SetNow(On(27, 19, 0).ToQDateTime());
  RenameInTheList(QStringLiteral("Daily"), QStringLiteral("Nightly"));
  for (const TDateTime now : {On(27, 19, 1), On(27, 23, 0), On(28, 6, 1)}) TickAt(timer, now);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(overdue, 0) << "today's run is not offered again";
  TickAt(timer, On(28, 17, 51));
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(run->ScheduleId(), QStringLiteral("Nightly"));
}

// A calendar file that cannot be read (here a folder in its place) cannot follow the new id:
// the rename is refused with the reason, the schedule keeps its id and its other changes.
TEST_F(CalendarFollowsSchedulesTest, ARenameTheCalendarFilesCannotFollowIsRefusedWithTheReason) {
  WriteFile("calendar.txt", "9/27/2001\r\n1=Daily\r\n");
  ASSERT_TRUE(QDir().mkpath(OpenDataFolder() + QStringLiteral("colors.txt")));
  ScopedForm<ScheduleMaintRequest> editor([](ScheduleMaintRequest& r) {
    r.schedule.ScheduleId = QStringLiteral("Nightly");
    r.schedule.AutoReport = true;
    return ScheduleForms::FormOk;
  });
  ScheduleListRequest request;
  request.mode = 1;
  TfmSchedSelct window(request);
  window.SchedList->setCurrentRow(0);
  window.findChild<QPushButton*>(QStringLiteral("btnEdit"))->click();
  ASSERT_EQ(prompter.shown.size(), 1);
  const QString told = prompter.shown[0].text;
  EXPECT_TRUE(told.startsWith(QStringLiteral("Schedule Daily was not renamed Nightly: the calendar files could not follow "
                                             "the new id (Cannot read ")))
      << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("colors.txt"))) << told.toStdString();
  EXPECT_TRUE(told.endsWith(QStringLiteral("). Its other changes were stored."))) << told.toStdString();
  EXPECT_EQ(StoredScheduleIds(), QStringList{"Daily"});
  EXPECT_TRUE(LoadSchedule(QStringLiteral("Daily"))->AutoReport);
  EXPECT_EQ(window.SchedList->item(0)->text(), QStringLiteral("Daily"));
  EXPECT_EQ(FileText("calendar.txt"), QByteArray("9/27/2001\r\n1=Daily\r\n"));
}

// "Yes" to the question deletes the script, takes its events out of the schedules, the
// schedule left without events, and that schedule's colour sets; the Schedule List opened
// next has nothing to repair and says nothing.
TEST_F(CalendarFollowsSchedulesTest, AScriptDeletedTakesItsEventsItsEmptiedScheduleAndItsColourSetsAtOnce) {
  std::unique_ptr<tSchedule> late = MakeSchedule(0, {"Back/Nightly@22:00"});
  late->ScheduleId = QStringLiteral("Late");
  InsertSchedule(*late);
  WriteFile("colors.txt", "Daily=8421631\r\nLate=255\r\nDaily\tLate=65280\r\n");
  prompter.answers = {Prompter::Yes};
  const std::unique_ptr<tMachine> back = FindMachine(QStringLiteral("Back"));
  ScrptListRequest scripts{back.get(), driver.get(), true, nullptr};
  {
    TfmScrptSelct window(scripts);
    auto* list = window.findChild<QListWidget*>(QStringLiteral("ScrptList"));
    list->setCurrentItem(list->findItems(QStringLiteral("Nightly"), Qt::MatchExactly).value(0));
    window.findChild<QPushButton*>(QStringLiteral("btnDeleteScrpt"))->click();
  }
  ASSERT_EQ(prompter.shown.size(), 1) << "the question alone";
  EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("Late (its only event: the schedule will be deleted)")));
  EXPECT_EQ(StoredScheduleIds(), QStringList{"Daily"});
  const std::unique_ptr<tSchedule> daily = LoadSchedule(QStringLiteral("Daily"));
  ASSERT_EQ(daily->EventCount(), 1);
  EXPECT_EQ(daily->Event(1)->MachineId() + QLatin1Char('/') + daily->Event(1)->ScriptId(), QStringLiteral("Front/Quick"));
  EXPECT_EQ(FileText("colors.txt"), QByteArray("Daily=8421631\r\n"));

  ScheduleListRequest request;
  request.mode = 1;
  TfmSchedSelct window(request);
  QCoreApplication::processEvents();
  EXPECT_EQ(prompter.shown.size(), 1) << prompter.Texts().join(QLatin1Char('|')).toStdString();
}
} // namespace

namespace {
// Renamed while its run waits in the run window, the schedule's run follows: it is named by
// the new id, its 18:00 event queues its jobs under it, and the run is kept under it once
// that event started: the program started again that evening offers nothing as overdue,
// and keeps the run's 06:00 event of the next morning for its time.
TEST_F(CalendarFollowsSchedulesTest, ARunRenamedWhileItWaitsIsKeptUnderItsNewId) {
  WriteFile("calendar.txt", "9/27/2001\r\n1=Daily\r\n");
  {
    TMainTimer timer(OpenDataFolder());
    for (const TDateTime now : {On(28, 6, 1), On(28, 6, 2), On(28, 17, 51)}) TickAt(timer, now);
  }
  ASSERT_EQ(runs, 1) << "handed on at 17:51";
  clock.SetNow(On(28, 17, 55).ToQDateTime());
  RenameInTheList(QStringLiteral("Daily"), QStringLiteral("Nightly"));
  ASSERT_EQ(StoredScheduleIds(), QStringList{"Nightly"});
  EXPECT_EQ(run->ScheduleId(), QStringLiteral("Nightly"));
  run->Tick(On(28, 18, 0));
  ASSERT_EQ(run->Status(0), 1) << "its 18:00 event started";
  const auto jobs = Jobs();
  ASSERT_EQ(jobs.size(), 3u);
  for (const auto& job : jobs) EXPECT_EQ(job->ScheduleId, QStringLiteral("Nightly"));
  run.reset();

  TMainTimer restarted(OpenDataFolder());
  for (const TDateTime now : {On(28, 19, 0), On(28, 19, 1), On(28, 19, 2)}) TickAt(restarted, now);
  EXPECT_EQ(overdue, 0);
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(restarted.QueuedRuns().size(), 1);
  EXPECT_EQ(restarted.QueuedRuns()[0].scheduleId, QStringLiteral("Nightly"));
  EXPECT_NEAR(restarted.QueuedRuns()[0].runTime, On(29, 6, 0).Days(), 1e-9);
}
} // namespace

namespace {
// The user edits "Daily" (Front, Back) in the Schedule List, opens Front's event, deletes
// Front through "Edit Machines" with Ok to the question, cancels the event and accepts the
// schedule: "Daily" is stored with Back alone, and the Schedule List opened next has nothing
// to repair. Each window is the real one, driven as its modal run would be.
TEST_F(CalendarFollowsSchedulesTest, AMachineDeletedInsideTheEventEditorLeavesTheScheduleBeingEdited) {
  ScopedForm<MachineListRequest> machines([this](MachineListRequest& r) {
    TfmMachSelct window(r);
    auto* list = window.findChild<QListWidget*>();
    list->setCurrentItem(list->findItems(QStringLiteral("Front"), Qt::MatchExactly).value(0));
    prompter.answers = {Prompter::Ok};
    window.findChild<QPushButton*>(QStringLiteral("btnDeleteMachine"))->click();
    return 0; // closed without a choice
  });
  ScopedForm<SchEventMaintRequest> eventEditor([](SchEventMaintRequest& r) {
    TfmSchedEventMaint window(r.event);
    window.btnEdtMachs->click();
    return 0; // Cancel
  });
  QStringList shown;
  ScopedForm<ScheduleMaintRequest> scheduleEditor([&shown](ScheduleMaintRequest& r) {
    TfmScheduleMaint window(r.schedule, r.idsInUse);
    window.lbSchEvents->setCurrentItem(window.lbSchEvents->findItems(QStringLiteral("Front"), Qt::MatchStartsWith).value(0));
    window.btnEdit->click();
    for (int row = 0; row < window.lbSchEvents->count(); ++row) shown << window.lbSchEvents->item(row)->text();
    window.btnAcpt->click();
    return window.result() == QDialog::Accepted ? ScheduleForms::FormOk : 0;
  });
  {
    ScheduleListRequest request;
    request.mode = 1;
    TfmSchedSelct window(request);
    window.SchedList->setCurrentItem(window.SchedList->findItems(QStringLiteral("Daily"), Qt::MatchExactly).value(0));
    window.findChild<QPushButton*>(QStringLiteral("btnEdit"))->click();
  }
  ASSERT_EQ(prompter.shown.size(), 1) << prompter.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("Machine Front is used by these schedules:\nDaily")))
      << prompter.shown[0].text.toStdString();
  EXPECT_EQ(shown, QStringList{"Back                 Nightly              6:00:00 PM"});
  const std::unique_ptr<tSchedule> daily = LoadSchedule(QStringLiteral("Daily"));
  ASSERT_TRUE(daily);
  QStringList stored;
  for (int i = 1; i <= daily->EventCount(); ++i) stored << daily->Event(i)->MachineId() + QLatin1Char('/') + daily->Event(i)->ScriptId();
  EXPECT_EQ(stored, QStringList{"Back/Nightly"});

  ScheduleListRequest request;
  request.mode = 1;
  TfmSchedSelct window(request);
  QCoreApplication::processEvents();
  EXPECT_EQ(prompter.shown.size(), 1) << "nothing repaired: " << prompter.Texts().join(QLatin1Char('|')).toStdString();
}
} // namespace

namespace {
// Renamed while "Schedule Overdue" offers its run, the schedule's run follows: the dialog
// names the new id, Exit's question would too, and the run it starts is the new id's.
TEST_F(CalendarFollowsSchedulesTest, AnOverdueRunFollowsItsScheduleRenamedWhileTheDialogCounts) {
  WriteFile("calendar.txt", "9/27/2001\r\n1=Daily\r\n");
  clock.SetNow(On(28, 10, 0).ToQDateTime());
  TfrmOvedueSched dialog(LoadSchedule(QStringLiteral("Daily")));
  RenameInTheList(QStringLiteral("Daily"), QStringLiteral("Nightly"));
  ASSERT_EQ(StoredScheduleIds(), QStringList{"Nightly"});
  EXPECT_EQ(dialog.lblName->text(), QStringLiteral("Nightly"));
  EXPECT_EQ(WaitingRuns::Waiting(), QStringList{"Nightly"});
  dialog.btnYes->click();
  ASSERT_TRUE(run);
  EXPECT_EQ(run->ScheduleId(), QStringLiteral("Nightly"));
}
} // namespace
