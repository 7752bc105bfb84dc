// What a read keeps, as the jobs that run it see it: a poll is exported and printed once it
// is kept, and once only, whether a try before it failed or was cancelled; a read whose
// polls cannot be kept fails; every report of a job set to export is written; the watchdog
// that gives up on a read ends it as a stop does, so the retry stores the poll once, and
// one that gives up once the read was kept leaves the job that read's success, with no
// retry; a cancel that comes once the read was kept says that the job did its work, in the
// job's history, the session's log and its window, and ends that action alone.
#include "WindowFixture.h"

#include "WireTokens.h"
#include "comm/actions/tActnRpt.h"
#include "comm/crs/TProgressLines.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "comm/scripts/tScrpt.h"
#include "comm/session/SessionTiming.h"
#include "comm/session/forms/TfrmCommunicate.h"
#include "crs-sim/SimFault.h"
#include "model/MachineList.h"
#include "model/tEcrRpt.h"
#include "model/PendingClears.h"
#include "model/UnkeptPolls.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "TestSupport.h"

#include <QFile>
#include <QPushButton>
#include <QScopeGuard>

namespace {
class KeptRead : public WindowFixture {
protected:
  KeptRead() {
    const struct {
      int code;
      const char* kind;
    } reports[] = {{35, "timeperiod"}, {36, "tpgrp"}, {56, "tpeatin"}, {57, "tptakeout"}, {58, "tptrack1"}};
    for (const auto& report : reports) SetReport(sim, report.code, QLatin1String(report.kind));
    AddRegister(QStringLiteral("Front"));
  }

  // A Time Period poll in reset mode with the sub-reports of the bits, exporting into the
  // file when one is given, printed when asked.
  void QueueTimePeriod(int subRpts, const QString& exportFile = QString(), bool print = false) {
    QueuePoll(QStringLiteral("Time Period"), 1, subRpts, exportFile, print);
  }
  // A poll of the report in the mode (0 X, 1 Z) with the sub-reports of the bits.
  void QueuePoll(const QString& report, int mode, int subRpts, const QString& exportFile, bool print = false) {
    std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("Front"));
    std::unique_ptr<tActnRpt> actn = ReportPoll(*machine, report);
    actn->Rpt()->SetIntParam(5, mode);
    actn->Rpt()->SetIntParam(6, subRpts);
    actn->AutoExport = !exportFile.isEmpty();
    actn->ExportFile = exportFile;
    actn->AutoReport = print;
    tHistoryEvent job([this](int code) { codes << code; }, actn.get(), machine->CommPort, machine->MachineId,
                      QStringLiteral("Prompted"), QStringLiteral("User"), false);
    TheHistory().QueueEvent(job);
  }

  // The one job's end as its history, its callback and the session's log record it; the
  // log's entry.
  QString OneJobEnded(HisStatus::Code status, int callback, const QString& result) const {
    const auto ended = Ended();
    EXPECT_EQ(ended.size(), 1u);
    if (!ended.empty()) {
      EXPECT_EQ(ended[0]->Status, status);
    }
    EXPECT_EQ(codes, QList<int>{callback});
    const auto rows = LogRows();
    EXPECT_EQ(rows.size(), 1);
    if (rows.isEmpty()) return {};
    EXPECT_EQ(rows[0].result, result);
    return rows[0].entry;
  }

  int Clears() const { return int(WireTokens::Received(sim).filter(QStringLiteral("CMD B0 23")).size()); }
  int AnyClears() const { return int(WireTokens::Received(sim).filter(QStringLiteral("CMD B0")).size()); }
  bool Sent(const QString& token) const { return WireTokens::Received(sim).contains(token); }

  void Click(const char* button) { Window()->findChild<QPushButton*>(QLatin1String(button))->click(); }

  // The time period polls, as the export file of the jobs should hold them: the
  // sub-reports are stored with their read, never exported with it.
  QByteArray TimePeriodsExported() const {
    return StoredPollsExported(work.filePath(QStringLiteral("expected.txt")), QStringLiteral("\"Report Name\" = ?"),
                               QStringLiteral("Time Period"));
  }
};

enum class Break { Failure, Cancel, CancelAll };
std::string BreakName(const ::testing::TestParamInfo<Break>& param) {
  static const char* const names[] = {"Failure", "Cancel", "CancelAll"};
  return names[int(param.param)];
}

class ExportOnce : public KeptRead, public ::testing::WithParamInterface<Break> {};

// The third sub-report's read fails (the register answers with an error block), or the
// user cancels it: the time period and the two sub-reports saved before are removed, and
// they are neither printed nor written to the export file. The retry, or the next poll,
// exports and prints the poll.
TEST_P(ExportOnce, APollThatWasTakenBackIsExportedAndPrintedOnceByTheTryThatKeepsIt) {
  QList<std::pair<bool, qint32>> prints; // print, poll id
  const ScopedForm<RptPresentRequest> printer(
      [&](RptPresentRequest& request) {
        prints.append({request.print, request.pollId});
        return 1;
      },
      QStringLiteral("TQrEcrRptCrs3000TimePrd"));
  const QString file = work.filePath(QStringLiteral("export.txt"));
  if (GetParam() == Break::Failure) {
    TheHistory().SetInitRetry(1);
    sim.AddFault(SimFault::Parse(QStringLiteral("error:cmd=D0,n=4")));
    QueueTimePeriod(15, file, true);
    TheHistory().StartNext(Port);
    ASSERT_TRUE(RunUntilIdle(30000));
    const auto ended = Ended();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]->Status, HisStatus::SuccessWithRetry);
  } else {
    profile.intervals.insert(QStringLiteral("crs.readRptMs"), 60000); // the register holds the read
    sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=D0,n=4")));
    QueueTimePeriod(15, file, true);
    TheHistory().StartNext(Port);
    ASSERT_TRUE(WaitFor([&] { return Sent(QStringLiteral("> CMD D0 39 0001 0124")); }, 30000));
    ASSERT_EQ(Polls(), 3);
    Click(GetParam() == Break::Cancel ? "btnCancel" : "btnCancelAll");
    ASSERT_TRUE(RunUntilIdle(20000));
    EXPECT_EQ(Polls(), 0);
    EXPECT_FALSE(QFile::exists(file) && !TestSupport::ReadFile(file).isEmpty()) << "nothing of the cancelled poll";
    EXPECT_TRUE(prints.isEmpty()) << "nothing of the cancelled poll";
    sim.ClearFaults();
    QueueTimePeriod(15, file, true);
    TheHistory().StartNext(Port);
    ASSERT_TRUE(RunUntilIdle(30000));
  }
  EXPECT_EQ(Polls(), 5);
  EXPECT_EQ(Clears(), 1);
  const QByteArray exported = TestSupport::ReadFile(file);
  EXPECT_FALSE(exported.isEmpty());
  EXPECT_EQ(exported, TimePeriodsExported()) << "the time period alone, once";
  TQuery kept(QString::fromLatin1(EngineConfig::kDataAlias));
  kept.Exec(QStringLiteral("SELECT \"Poll Id\" FROM \"AllPolls\" WHERE \"Report Name\" = ?"), {QStringLiteral("Time Period")});
  ASSERT_TRUE(kept.Next());
  EXPECT_EQ(prints, (QList<std::pair<bool, qint32>>{{true, qint32(kept.Value(0).toLongLong())}})) << "the kept poll, once";
}

INSTANTIATE_TEST_SUITE_P(Breaks, ExportOnce, ::testing::Values(Break::Failure, Break::Cancel, Break::CancelAll), BreakName);

struct KeepFault {
  const char* name;
  const char* report;
  int code;
  int mode;      // 0 X, 1 Z
  int subRpts;
  bool clears;   // the read ends with a clear
};

void PrintTo(const KeepFault& f, std::ostream* os) { *os << f.name; }

const KeepFault kKeepFaults[] = {
    {"ATimeKeepingReadWithoutAClear", "Time Keeping", 81, 0, 0, false},
    {"ATimePeriodReadWithItsClear", "Time Period", 35, 1, 1, true},
};

class KeepFails : public KeptRead, public ::testing::WithParamInterface<KeepFault> {
protected:
  KeepFails() { SetReport(sim, 81, QStringLiteral("timekeeping")); }
  ~KeepFails() override { Exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.keep_fault")); }
  static void Exec(const QString& sql) { TQuery(QString::fromLatin1(EngineConfig::kDataAlias)).Exec(sql, {}); }

  // Every keep fails, as a full disk fails a write; a poll is still removed.
  static void FailKeeps() {
    TDatabase& db = TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias));
    UnkeptPolls::Mark(db, -1, -1, {}); // the mark table, as a data folder that has had a read holds it
    UnkeptPolls::Unmark(db, -1, -1);
    Exec(QStringLiteral("CREATE TEMP TRIGGER keep_fault BEFORE DELETE ON \"UnkeptPolls\" WHEN EXISTS (SELECT 1 FROM "
                        "\"AllPolls\" WHERE \"Poll Id\" BETWEEN old.\"First Poll Id\" AND old.\"Last Poll Id\") "
                        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
  }
};

// The read's polls cannot be kept once it is whole: the read fails with the reason, in the
// job's history, the session's log and the job's callback, with or without a clear; what
// it saved is removed, never exported, and the register is not cleared. Once the keep can
// be made, the next poll stores the report once.
TEST_P(KeepFails, AReadWhosePollsCannotBeKeptFails) {
  const KeepFault& f = GetParam();
  const QString file = work.filePath(QStringLiteral("export.txt"));
  FailKeeps();
  QueuePoll(QLatin1String(f.report), f.mode, f.subRpts, file);
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle(30000));

  const QString entry = OneJobEnded(HisStatus::Failed, JobCallback::Failure, QStringLiteral("Failed"));
  EXPECT_TRUE(entry.contains(QStringLiteral("database or disk is full"))) << entry.toStdString();
  EXPECT_EQ(Polls(), 0);
  EXPECT_FALSE(QFile::exists(file) && !TestSupport::ReadFile(file).isEmpty()) << "nothing of what was not kept";
  EXPECT_EQ(AnyClears(), 0) << "what was not kept is not cleared";

  Exec(QStringLiteral("DROP TRIGGER temp.keep_fault"));
  QueuePoll(QLatin1String(f.report), f.mode, f.subRpts, file);
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle(30000));
  EXPECT_EQ(Ended().back()->Status, HisStatus::Successful);
  EXPECT_EQ(Polls(), f.subRpts ? 2 : 1) << "the poll once";
  EXPECT_EQ(AnyClears(), f.clears ? 1 : 0);
  EXPECT_FALSE(TestSupport::ReadFile(file).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Reads, KeepFails, ::testing::ValuesIn(kKeepFaults),
                         [](const ::testing::TestParamInfo<KeepFault>& param) { return std::string(param.param.name); });

// The Time Period poll of a reset read goes, with its mark, while the read is at its
// sub-report (as a second program on the folder once removed it as never kept): the read
// sends no clear, and its job fails with the reason, in its history, the session's log and
// its callback, as a read whose polls cannot be kept does; nothing of it stays. The next
// poll stores the report once and clears it.
TEST_F(KeptRead, AReadWhosePollWentBeforeItsClearSendsNoClearAndFails) {
  const auto exec = [](const QString& sql) { TQuery(QString::fromLatin1(EngineConfig::kDataAlias)).Exec(sql, {}); };
  tEcrRpt::OpenAllPolls();
  TDatabase& db = TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias));
  UnkeptPolls::Mark(db, -1, -1, {}); // the mark table, as a data folder that has had a read holds it
  UnkeptPolls::Unmark(db, -1, -1);
  exec(QStringLiteral("CREATE TEMP TRIGGER gone_meanwhile AFTER INSERT ON \"AllPolls\" WHEN new.\"Report Name\" <> "
                      "'Time Period' BEGIN DELETE FROM \"UnkeptPolls\" WHERE \"First Poll Id\" IN (SELECT \"Poll Id\" FROM "
                      "\"AllPolls\" WHERE \"Report Name\" = 'Time Period'); DELETE FROM \"AllPolls\" WHERE \"Report Name\" = "
                      "'Time Period'; END"));
  const auto dropped = qScopeGuard([&] { exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.gone_meanwhile")); });
  QueueTimePeriod(1);
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle(30000));

  const QString entry = OneJobEnded(HisStatus::Failed, JobCallback::Failure, QStringLiteral("Failed"));
  EXPECT_TRUE(entry.contains(QStringLiteral("The polls the read saved are not all kept ("))) << entry.toStdString();
  EXPECT_TRUE(entry.contains(QStringLiteral("no longer stored): the register is not cleared"))) << entry.toStdString();
  EXPECT_EQ(Polls(), 0);
  EXPECT_EQ(AnyClears(), 0) << "the register still holds the report";

  exec(QStringLiteral("DROP TRIGGER temp.gone_meanwhile"));
  QueueTimePeriod(1);
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle(30000));
  EXPECT_EQ(Ended().back()->Status, HisStatus::Successful);
  EXPECT_EQ(Polls(), 2) << "the poll once";
  EXPECT_EQ(Clears(), 1);
}

// A script run with automatic export, its first action a financial poll and its second a
// PLU poll (as a schedule runs it): the five sections of the financial poll and the PLU
// poll are all written, each once.
TEST_F(KeptRead, AJobsAutomaticExportWritesEveryReportOfIt) {
  SetFinancial();
  SetReport(sim, 38, QStringLiteral("plu"));
  std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("Front"));
  auto script = std::make_unique<tScrpt>(machine->Ecr());
  script->SetScrptID(QStringLiteral("Daily Fin"));
  script->AddActn(ReportPoll(*machine, QStringLiteral("Financial")));
  script->AddActn(ReportPoll(*machine, QStringLiteral("PLU")));
  const QString file = work.filePath(QStringLiteral("auto.txt"));
  ASSERT_TRUE(script->RunScrpt(*machine, false, nullptr, true, true, file, false, QStringLiteral("Morning")));
  ASSERT_TRUE(RunUntilIdle(60000));
  ASSERT_EQ(Polls(), 7) << "the financial head, its five sections and the PLU poll";

  QMap<qint64, int> linesOfPoll;
  for (const QByteArray& line : TestSupport::ReadFile(file).split('\n'))
    if (!line.trimmed().isEmpty()) ++linesOfPoll[line.split(',').first().toLongLong()];
  EXPECT_EQ(linesOfPoll.keys(), (QList<qint64>{2, 3, 4, 5, 6, 7})) << "the sections and the PLU poll, not the head";
  EXPECT_EQ(TestSupport::ReadFile(file),
            StoredPollsExported(work.filePath(QStringLiteral("expected.txt")), QStringLiteral("\"Poll Id\" >= ?"), 2));
}

// The register stops answering once the time period was saved (its sub-report's command
// goes unanswered): the watchdog gives up on the session, which ends the read as a stop
// does, and the job's retry stores the whole poll once.
TEST_F(KeptRead, AReadTheWatchdogGivesUpOnIsTakenBackBeforeTheRetry) {
  profile.intervals.insert(QStringLiteral("crs.readRptMs"), 60000);
  profile.intervals.insert(QStringLiteral("session.noActivityMs"), 200);
  profile.intervals.insert(QStringLiteral("session.noActivityPauseMs"), 20);
  profile.intervals.insert(QStringLiteral("session.noActivityCloseMs"), 60000); // the window stays for the retry
  TheHistory().SetInitRetry(1);
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=D0,n=2")));
  QueueTimePeriod(1);
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle(30000));
  const auto ended = Ended();
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0]->Status, HisStatus::SuccessWithRetry);
  EXPECT_EQ(Polls(), 2) << "the time period and its groups, once";
  EXPECT_EQ(Clears(), 1);
  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_TRUE(rows[0].entry.contains(QStringLiteral("No Activity. Closing"))) << rows[0].entry.toStdString();
  EXPECT_TRUE(rows[0].entry.contains(QStringLiteral("The read was stopped: what it saved is removed")));
}

// The register stops answering once the clear went out: the watchdog gives up on the
// session. The read had kept what it read, so the job is that read's success, with the line
// that the register may not have cleared its report; no retry reads the kept read again, and
// the record of the clear ends with the session's log, which holds the line.
TEST_F(KeptRead, AReadTheWatchdogGivesUpOnAfterItsClearIsTheJobsSuccessAndNotRetried) {
  profile.intervals.insert(QStringLiteral("crs.clearFlagMs"), 60000);
  profile.intervals.insert(QStringLiteral("session.noActivityMs"), 200);
  profile.intervals.insert(QStringLiteral("session.noActivityPauseMs"), 20);
  profile.intervals.insert(QStringLiteral("session.noActivityCloseMs"), 60000);
  TheHistory().SetInitRetry(2); // a retry would read again on the same line
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=B0")));
  QueueTimePeriod(1);
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle(30000));

  const QString entry = OneJobEnded(HisStatus::Successful, JobCallback::Success, QStringLiteral("Successful"));
  EXPECT_EQ(WireTokens::Received(sim).filter(QStringLiteral("CMD D0 23")).size(), 1) << "read once";
  EXPECT_EQ(Polls(), 2);
  EXPECT_EQ(Clears(), 1);
  for (const char* line : {"No Activity. Closing", "The read was stopped after its clear was sent: what it saved is kept",
                           "The register may not have cleared the report Time Period: the polls kept (Poll Ids 1 to 2) hold "
                           "its totals, and its next read may hold them again",
                           "Stopped after what it read was kept: the job has succeeded"})
    EXPECT_TRUE(entry.contains(QLatin1String(line))) << line << "\n" << entry.toStdString();
  EXPECT_TRUE(PendingClears::TakeLeftOver().isEmpty()) << "ended with the session's log";
}

class CancelAfterTheClear : public KeptRead, public ::testing::WithParamInterface<Break> {};

// Cancel, or Cancel All, once the clear went out: the register may have emptied its
// report, so the read keeps what it saved, and the job says it succeeded; a line says
// that the register may still hold the report's totals as well.
TEST_P(CancelAfterTheClear, TheJobThatKeptWhatItReadEndsSuccessful) {
  profile.intervals.insert(QStringLiteral("crs.clearFlagMs"), 60000);
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=B0")));
  const QString file = work.filePath(QStringLiteral("export.txt"));
  QueueTimePeriod(1, file);
  TheHistory().StartNext(Port);
  ASSERT_TRUE(WaitFor([&] { return Clears() == 1; }, 30000));
  Click(GetParam() == Break::Cancel ? "btnCancel" : "btnCancelAll");
  ASSERT_TRUE(RunUntilIdle(20000));

  EXPECT_EQ(Polls(), 2);
  EXPECT_EQ(TestSupport::ReadFile(file), TimePeriodsExported()) << "the time period, not its group";
  const QString entry = OneJobEnded(HisStatus::Successful, JobCallback::Success, QStringLiteral("Successful"));
  for (const char* line : {"The read was stopped after its clear was sent: what it saved is kept",
                           "The register may not have cleared the report Time Period: the polls kept (Poll Ids 1 to 2) hold "
                           "its totals, and its next read may hold them again",
                           "Cancelled after what it read was kept: the job has succeeded"})
    EXPECT_TRUE(entry.contains(QLatin1String(line))) << line << "\n" << entry.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Stops, CancelAfterTheClear, ::testing::Values(Break::Cancel, Break::CancelAll), BreakName);

// A script of three reads whose clears the register never answers (Time Period in reset
// mode with its five sub-reports, PLU, Financial), and one Cancel while the first clear
// waits: the Cancel ends the first read, which kept what it read and succeeds; the later
// reads are watched as any read is, each clear tried its five times, and each read is its
// job's success with the line that the register may not have cleared its report. Every
// report is read once.
TEST_F(KeptRead, OneCancelEndsOneActionAndTheLaterReadsKeepTheirWholeWaits) {
  profile.intervals.insert(QStringLiteral("crs.clearFlagMs"), 600);
  SetReport(sim, 59, QStringLiteral("tptrack2"));
  SetReport(sim, 38, QStringLiteral("plu"));
  SetFinancial();
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=B0,times=forever")));
  std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("Front"));
  auto script = std::make_unique<tScrpt>(machine->Ecr());
  script->SetScrptID(QStringLiteral("Night"));
  const struct {
    const char* report;
    int subRpts;
  } reads[] = {{"Time Period", 31}, {"PLU", 0}, {"Financial", 0}};
  for (const auto& read : reads) {
    std::unique_ptr<tActnRpt> actn = ReportPoll(*machine, QLatin1String(read.report));
    actn->Rpt()->SetIntParam(5, 1);
    actn->Rpt()->SetIntParam(6, read.subRpts);
    script->AddActn(std::move(actn));
  }
  ASSERT_TRUE(script->RunScrpt(*machine, false, nullptr, false, false, QString(), false, QStringLiteral("User")));
  ASSERT_TRUE(WaitFor([&] { return Clears() == 1; }, 30000));
  TfrmCommunicate* window = Window();
  Click("btnCancel");
  ASSERT_TRUE(WaitFor([&] { return Sent(QStringLiteral("> CMD D0 26 0001 0124")); }, 30000)) << "the PLU read";
  EXPECT_EQ(window->Watchdog().Interval(), SessionTiming::Ms(SessionTiming::NoActivity)) << "the PLU read is watched as any";
  ASSERT_TRUE(RunUntilIdle(60000));

  const auto ended = Ended();
  ASSERT_EQ(ended.size(), 3u);
  for (const auto& job : ended) EXPECT_EQ(job->Status, HisStatus::Successful) << job->GetActn()->DispTitle().toStdString();
  const QStringList received = WireTokens::Received(sim);
  for (const char* code : {"23", "24", "38", "39", "3A", "3B", "26", "21"})
    EXPECT_EQ(received.filter(QStringLiteral("CMD D0 %1 ").arg(QLatin1String(code))).size(), 1) << "read once: " << code;
  EXPECT_EQ(Clears(), 1) << "the cancelled clear";
  EXPECT_EQ(received.filter(QStringLiteral("CMD B0 26")).size(), 5) << "the PLU clear, tried five times";
  EXPECT_EQ(received.filter(QStringLiteral("CMD B0 21")).size(), 5) << "the financial clear, tried five times";
  EXPECT_EQ(Polls(), 13) << "the time period and its five sub-reports, the PLU, the financial head and sections";

  const auto rows = LogRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].result, QStringLiteral("Successful"));
  const QString& entry = rows[0].entry;
  EXPECT_EQ(entry.count(QStringLiteral("Cancelled after what it read was kept: the job has succeeded")), 1)
      << entry.toStdString();
  for (const char* report : {"Time Period", "PLU", "Financial"})
    EXPECT_TRUE(entry.contains(QStringLiteral("The register may not have cleared the report %1:").arg(QLatin1String(report))))
        << report << "\n" << entry.toStdString();
  for (const char* cut : {"No Activity. Closing", "Cancelling All Events", "Cancelling PLU", "Cancelling Financial"})
    EXPECT_FALSE(entry.contains(QLatin1String(cut))) << cut << "\n" << entry.toStdString();
}

// The register refuses the clear (an error block): the job is successful, and the line that
// says the register still holds the report's totals, as the polls kept do, is in the
// session's window and in its log; nothing is left for the next start to name.
TEST_F(KeptRead, AClearTheRegisterRefusesIsSaidInTheWindowAndTheLog) {
  sim.AddFault(SimFault::Parse(QStringLiteral("error:cmd=B0")));
  QueueTimePeriod(1);
  TheHistory().StartNext(Port);
  ASSERT_TRUE(WaitFor([&] { return Window() != nullptr; }, 10000));
  QStringList shown;
  QObject::connect(&Window()->Progress(), &TProgressLines::LineAdded, [&](const QString& added) { shown << added; });
  ASSERT_TRUE(RunUntilIdle(30000));

  const QString line = QStringLiteral("The register did not clear the report Time Period: the polls kept (Poll Ids 1 to 2) "
                                      "hold its totals, and its next read will hold them again");
  EXPECT_EQ(shown.filter(line).size(), 1) << shown.join('\n').toStdString();
  const QString entry = OneJobEnded(HisStatus::Successful, JobCallback::Success, QStringLiteral("Successful"));
  EXPECT_TRUE(entry.contains(line)) << entry.toStdString();
  EXPECT_EQ(Polls(), 2);
  EXPECT_TRUE(PendingClears::TakeLeftOver().isEmpty());
}

// Cancel All switches the watchdog off at once: the session ends by the cancel alone.
TEST_F(KeptRead, CancelAllSwitchesTheWatchdogOff) {
  profile.intervals.insert(QStringLiteral("crs.readRptMs"), 60000);
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=D0,n=2")));
  QueueTimePeriod(1);
  TheHistory().StartNext(Port);
  ASSERT_TRUE(WaitFor([&] { return Sent(QStringLiteral("> CMD D0 24 0001 0124")); }, 30000));
  TfrmCommunicate* window = Window();
  ASSERT_NE(window->Watchdog().CurrentStage(), TNoActivityWatchdog::Off);
  Click("btnCancelAll");
  EXPECT_EQ(window->Watchdog().CurrentStage(), TNoActivityWatchdog::Off);
  ASSERT_TRUE(RunUntilIdle(20000));
  EXPECT_EQ(Polls(), 0);
}

// A financial poll is one save of the head and its five sections: a Cancel clicked while it
// is saved removes all six once the save is over, and none of its sections reaches the
// export file; the next poll exports the five sections once.
TEST_F(KeptRead, AFinancialPollCancelledInItsSaveExportsNothingAndTheNextPollExportsItOnce) {
  SetFinancial();
  const QString file = work.filePath(QStringLiteral("export.txt"));
  const auto queue = [&] {
    std::unique_ptr<tMachine> machine = FindMachine(QStringLiteral("Front"));
    std::unique_ptr<tActnRpt> actn = ReportPoll(*machine, QStringLiteral("Financial"));
    actn->AutoExport = true;
    actn->ExportFile = file;
    tHistoryEvent job(nullptr, actn.get(), machine->CommPort, machine->MachineId, QStringLiteral("Prompted"),
                      QStringLiteral("User"), false);
    TheHistory().QueueEvent(job);
  };
  queue();
  TheHistory().StartNext(Port);
  ASSERT_TRUE(ClickWhileSaving("btnCancel"));
  ASSERT_TRUE(RunUntilIdle(20000));
  ASSERT_EQ(Polls(), 0);
  EXPECT_FALSE(QFile::exists(file) && !TestSupport::ReadFile(file).isEmpty()) << "nothing of the cancelled poll";

  queue();
  TheHistory().StartNext(Port);
  ASSERT_TRUE(RunUntilIdle(30000));
  ASSERT_EQ(Polls(), 6);
  TQuery first(QString::fromLatin1(EngineConfig::kDataAlias));
  first.Exec(QStringLiteral("SELECT MIN(\"Poll Id\") FROM \"AllPolls\""), {});
  ASSERT_TRUE(first.Next());
  const qint64 head = first.Value(0).toLongLong(); // the head exports nothing of its own
  EXPECT_EQ(TestSupport::ReadFile(file),
            StoredPollsExported(work.filePath(QStringLiteral("expected.txt")), QStringLiteral("\"Poll Id\" > ?"), head));
}
} // namespace
