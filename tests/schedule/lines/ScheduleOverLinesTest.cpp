// A schedule of two events on two machines, each register on a line of its own: the
// events' scripts become jobs at their times, both polls are stored, and the events end
// Successfull with the jobs' sessions logged; then the same schedule started by the
// calendar at its time, with nobody at the desk. A schedule that exports writes each read's
// report; the sub-reports read with it are stored, not exported.
#include "WindowFixture.h"

#include "app/IScheduleService.h"
#include "app/TMainTimer.h"
#include "app/TScheduleService.h"
#include "comm/actions/tActnRpt.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "comm/scripts/ScrptList.h"
#include "comm/scripts/tScrpt.h"
#include "crs-sim/SimFault.h"
#include "model/MachineList.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "platform/sys/FormRegistry.h"
#include "schedule/SchedList.h"
#include "schedule/ScheduleForms.h"
#include "schedule/TScheduleRun.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
class ScheduleOverLines : public WindowFixture {
protected:
  ScheduleOverLines() {
    CloseSchedFile();
    for (CrsSim* s : {&sim, &line8.sim}) SetReport(*s, 33, QStringLiteral("fncl303"));
    AddRegister(QStringLiteral("Front"));
    AddRegister(QStringLiteral("Back"), line8.port);
    const std::unique_ptr<tMachine> front = FindMachine(QStringLiteral("Front"));
    tScrpt script(front->Ecr());
    script.SetScrptID(QStringLiteral("Morning"));
    script.AddActn(ReportPoll(*front, QStringLiteral("Financial")));
    InsertScrpt(script);
    tSchedule daily;
    daily.ScheduleId = QStringLiteral("Daily");
    for (const auto& [machine, minute] : {std::pair{"Front", 31}, std::pair{"Back", 32}}) {
      auto event = std::make_unique<tSchEvent>();
      event->SetMachineId(QLatin1String(machine));
      event->SetScriptId(QStringLiteral("Morning"));
      event->SetTime(TDateTime::FromTime(QTime(10, minute)));
      daily.AddEvent(std::move(event));
    }
    InsertSchedule(daily);
  }
  ~ScheduleOverLines() override {
    CloseSchedFile();
    CloseScrptFile();
  }
  static TDateTime Now() { return TDateTime::Now(); }
  // Lets the clock jump to the time of day (10:30 was the start), a little past it.
  void JumpTo(int hour, int minute) {
    const QDateTime target(QDate(2026, 3, 4), QTime(hour, minute, 1));
    const qint64 ahead = clock.Now().msecsTo(target);
    if (ahead > 0) clock.Add(ahead);
  }
  // Ticks the run as its window's timer would, until every result is in.
  bool RunToTheEnd(TScheduleRun& run, const QList<std::pair<int, int>>& times) {
    for (const auto& [h, m] : times) {
      JumpTo(h, m);
      run.Tick(Now());
      if (!RunUntilIdle(60000)) return false;
    }
    return run.Tick(Now()).intervalMs == -1;
  }

  SimLineOnPort line8{8};
};

TEST_F(ScheduleOverLines, EachEventPollsItsMachineAtItsTime) {
  auto schedule = LoadSchedule(QStringLiteral("Daily"));
  ASSERT_TRUE(schedule);
  TScheduleRun run(std::move(schedule), 0, Now());
  EXPECT_FALSE(run.Tick(Now()).countdown.isEmpty()) << "nothing before 10:31";
  EXPECT_EQ(Polls(), 0);
  ASSERT_TRUE(RunToTheEnd(run, {{10, 31}, {10, 32}}));

  EXPECT_EQ(run.Status(0), 2);
  EXPECT_EQ(run.Status(1), 2);
  EXPECT_TRUE(run.Line(0).endsWith(QStringLiteral("Front  Morning  Successfull"))) << run.Line(0).toStdString();
  EXPECT_TRUE(run.Line(1).endsWith(QStringLiteral("Back  Morning  Successfull"))) << run.Line(1).toStdString();
  EXPECT_GT(Polls(QStringLiteral("Front")), 0);
  EXPECT_GT(Polls(QStringLiteral("Back")), 0);
  const auto jobs = Ended();
  ASSERT_EQ(jobs.size(), 2u);
  for (const auto& job : jobs) {
    EXPECT_EQ(job->Status, HisStatus::Successful);
    EXPECT_EQ(job->ScheduleId, QStringLiteral("Daily"));
    EXPECT_EQ(job->ScriptId, QStringLiteral("Morning"));
    EXPECT_FALSE(job->StartedByCalendar);
  }
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 2) << "one session a line";
  EXPECT_EQ(rows[0].machine, QStringLiteral("Front"));
  EXPECT_EQ(rows[1].machine, QStringLiteral("Back"));
  for (const LogRow& row : rows) EXPECT_FALSE(row.entry.contains(QStringLiteral("Failed"))) << row.entry.toStdString();
}

TEST_F(ScheduleOverLines, TheCalendarStartsTheScheduleAtItsTime) {
  {
    auto ini = OpenSettingsFile(QStringLiteral("CalendarFiles"));
    ini->WriteBoolean(QStringLiteral("Active"), true);
    ini->WriteFloat(QStringLiteral("Start Time"), 0.25);
    QFile calendar(work.filePath(QStringLiteral("calendar.txt")));
    ASSERT_TRUE(calendar.open(QIODevice::WriteOnly));
    calendar.write("3/4/2026\r\n0=Daily\r\n");
  }
  TScheduleService service;
  SetScheduleService(&service);
  std::unique_ptr<TScheduleRun> started;
  ScopedForm<ScheduleRunRequest> window([&](ScheduleRunRequest& r) { return started = std::move(r.run), 1; });
  TMainTimer timer(work.path() + QLatin1Char('/'));
  timer.Tick(); // yesterday's plan: nothing
  timer.Tick(); // today's: Daily, its first event ten minutes ahead at most, so started now
  SetScheduleService(nullptr);
  ASSERT_TRUE(started);
  ASSERT_TRUE(RunToTheEnd(*started, {{10, 31}, {10, 32}}));
  EXPECT_EQ(started->Status(0), 2);
  EXPECT_EQ(started->Status(1), 2);
  const auto jobs = Ended();
  ASSERT_EQ(jobs.size(), 2u);
  for (const auto& job : jobs) EXPECT_TRUE(job->StartedByCalendar) << job->MachineId.toStdString();
}

// A schedule with Auto Export whose one event runs a script of two reads on "Front": Time
// Period with its five additional reports, then Time Keeping with its clock punches.
class ScheduledExport : public ScheduleOverLines {
protected:
  ScheduledExport() {
    const struct {
      int code;
      const char* kind;
    } reports[] = {{35, "timeperiod"}, {36, "tpgrp"},  {56, "tpeatin"},     {57, "tptakeout"},
                   {58, "tptrack1"},   {59, "tptrack2"}, {81, "timekeeping"}, {80, "clkpnchs"}};
    for (const auto& report : reports) SetReport(sim, report.code, QLatin1String(report.kind));
    const std::unique_ptr<tMachine> front = FindMachine(QStringLiteral("Front"));
    tScrpt script(front->Ecr());
    script.SetScrptID(QStringLiteral("Periods"));
    for (const char* report : {"Time Period", "Time Keeping"}) {
      std::unique_ptr<tActnRpt> actn = ReportPoll(*front, QLatin1String(report));
      actn->Rpt()->SetIntParam(6, 31); // every additional report; the clock punches
      script.AddActn(std::move(actn));
    }
    InsertScrpt(script);
    tSchedule exports;
    exports.ScheduleId = QStringLiteral("Exports");
    exports.AutoExport = true;
    exports.FileName = file;
    exports.AppendFile = tSchedule::Append;
    auto event = std::make_unique<tSchEvent>();
    event->SetMachineId(QStringLiteral("Front"));
    event->SetScriptId(QStringLiteral("Periods"));
    event->SetTime(TDateTime::FromTime(QTime(10, 31)));
    exports.AddEvent(std::move(event));
    InsertSchedule(exports);
  }

  bool RunExports() {
    auto schedule = LoadSchedule(QStringLiteral("Exports"));
    if (!schedule) return false;
    TScheduleRun run(std::move(schedule), 0, Now());
    return RunToTheEnd(run, {{10, 31}});
  }
  // The report names of the stored polls, in the order of their Poll Id.
  static QStringList StoredReports() {
    TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
    query.Exec(QStringLiteral("SELECT \"Report Name\" FROM \"AllPolls\" ORDER BY \"Poll Id\""), {});
    QStringList names;
    while (query.Next()) names << query.Value(0).toString();
    return names;
  }
  // The Poll Ids of the export file's lines, each as often as it comes in a row.
  QList<qint64> ExportedPolls() const {
    QList<qint64> polls;
    for (const QByteArray& line : TestSupport::ReadFile(file).split('\n')) {
      if (line.trimmed().isEmpty()) continue;
      const qint64 poll = line.split(',').first().toLongLong();
      if (polls.isEmpty() || polls.last() != poll) polls << poll;
    }
    return polls;
  }
  // The stored polls of the reports named, exported anew in this order.
  QByteArray StoredExported(const QStringList& reports) const {
    QByteArray bytes;
    for (const QString& report : reports)
      bytes = StoredPollsExported(work.filePath(QStringLiteral("expected.txt")), QStringLiteral("\"Report Name\" = ?"), report);
    return bytes;
  }

  const QString file = work.filePath(QStringLiteral("exports.txt"));
};

const QStringList kTimeKeepingRead{QStringLiteral("Time Keeping"), QStringLiteral("Clock Punches")};

// Each read's own report is in the export file, once, with all its rows, in the order read;
// the sub-reports are stored with their read, and none of their rows is in the file (Time
// Period's share its table, so a program summing the file would count those sales twice).
TEST_F(ScheduledExport, EachReadExportsItsReportAloneAndStoresItsSubReports) {
  ASSERT_TRUE(RunExports());
  for (const auto& job : Ended()) EXPECT_EQ(job->Status, HisStatus::Successful) << job->ScriptId.toStdString();
  EXPECT_EQ(StoredReports(), QStringList({"Time Period", "Time Period Group", "Time Period Eat In", "Time Period Take Out",
                                          "Time Period Track 1", "Time Period Track 2"}) + kTimeKeepingRead);
  EXPECT_EQ(ExportedPolls(), (QList<qint64>{1, 7})) << "Time Period and Time Keeping, each once";
  EXPECT_EQ(TestSupport::ReadFile(file), StoredExported({QStringLiteral("Time Period"), QStringLiteral("Time Keeping")}))
      << "every row of the two reports, and nothing else";
}

// The register answers the read of the third additional report with an error: the Time
// Period read fails and nothing of what it had saved is exported; the Time Keeping read after
// it is exported.
TEST_F(ScheduledExport, AReadThatFailsExportsNothing) {
  sim.AddFault(SimFault::Parse(QStringLiteral("error:cmd=D0,n=4")));
  ASSERT_TRUE(RunExports());
  const auto jobs = Ended();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0]->Status, HisStatus::Failed);
  EXPECT_EQ(jobs[1]->Status, HisStatus::Successful);
  EXPECT_EQ(StoredReports(), kTimeKeepingRead);
  EXPECT_EQ(ExportedPolls().size(), 1);
  EXPECT_EQ(TestSupport::ReadFile(file), StoredExported({QStringLiteral("Time Keeping")})) << "the time keeping report alone";
}
} // namespace
