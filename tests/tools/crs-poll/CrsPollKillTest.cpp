// crs-poll killed (SIGKILL: nothing of it runs any more) in the middle of a Time Period or
// a Time Keeping read, at each of the read's saves: no clear went out, so the register
// still holds its report. Whatever the killed run had saved is removed when crs-poll next
// starts on the data folder, with a line saying so, and that run stores the poll once.
#include "CrsPollFixture.h"

#include "WireTokens.h"

#include "crs-sim/SimFault.h"
#include "crs-synth/Synthesiser.h"

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <signal.h>

namespace {
struct KillPoint {
  const char* name;
  int code;
  int sub;           // the sub-report bits asked for
  int wholePoll;     // the polls of the whole read
  int killAtSave;    // the kill comes at the n-th save: once it is over, or, for the last,
                     // while it runs (the clear follows it at once)
  const char* clear; // the clear command of the report
};

void PrintTo(const KillPoint& p, std::ostream* os) { *os << p.name; }

const KillPoint kPoints[] = {
    {"TimePeriodAfterItsOwnSave", 35, 15, 5, 1, "B0 23"},
    {"TimePeriodAfterTheFirstSubReportsSave", 35, 15, 5, 2, "B0 23"},
    {"TimePeriodAfterTheSecondSubReportsSave", 35, 15, 5, 3, "B0 23"},
    {"TimePeriodAfterTheThirdSubReportsSave", 35, 15, 5, 4, "B0 23"},
    {"TimePeriodDuringTheLastSave", 35, 15, 5, 5, "B0 23"},
    {"TimeKeepingAfterItsOwnSave", 81, 1, 2, 1, "B0 51"},
    {"TimeKeepingDuringThePunchesSave", 81, 1, 2, 2, "B0 51"},
};

class CrsPollKilled : public CrsPollCli {
protected:
  CrsPollKilled() {
    const struct {
      int code;
      const char* kind;
    } reports[] = {{35, "timeperiod"}, {36, "tpgrp"},       {56, "tpeatin"}, {57, "tptakeout"},
                   {58, "tptrack1"},   {81, "timekeeping"}, {80, "clkpnchs"}};
    for (const auto& report : reports) {
      SynthRequest request;
      request.report = QLatin1String(report.kind);
      sim.SetReport(report.code, Bodies(Synthesiser::Synthesise(request).blocks));
    }
  }
  int Polls() const { return DataRows(data, QStringLiteral("SELECT COUNT(*) FROM \"AllPolls\"")).value(0).value(0).toInt(); }

  QString data = dir.filePath(QStringLiteral("data"));
};

class CrsPollKill : public CrsPollKilled, public testing::WithParamInterface<KillPoint> {};

TEST_P(CrsPollKill, WhatAKilledReadSavedIsRemovedAtTheNextStartWhichStoresThePollOnce) {
  const KillPoint& p = GetParam();
  const QStringList arguments{"--report", QString::number(p.code), "--sub", QString::number(p.sub), "--mode", "reset",
                              "--data", data};
  QProcess poll;
  poll.setProcessEnvironment(environment);
  poll.start(CrsPollProgram(), arguments + QStringList{"--device", line, "--work-dir", workDir, "--timing-scale", "1"});
  ASSERT_TRUE(poll.waitForStarted(30000));
  QString out;
  const bool last = p.killAtSave == p.wholePoll;
  const QString mark = last ? QStringLiteral("Saving Report to Database") : QStringLiteral("Save Completed");
  while (out.count(mark) < p.killAtSave && poll.state() == QProcess::Running) {
    poll.waitForReadyRead(60000);
    out += QString::fromLocal8Bit(poll.readAllStandardOutput());
  }
  ASSERT_GE(out.count(mark), p.killAtSave) << out.toStdString() << poll.readAllStandardError().toStdString();
  ASSERT_EQ(::kill(pid_t(poll.processId()), SIGKILL), 0);
  ASSERT_TRUE(poll.waitForFinished(30000));
  EXPECT_EQ(poll.exitStatus(), QProcess::CrashExit);
  ASSERT_EQ(Sent().filter(QStringLiteral("CMD B0")), QStringList()) << "the kill came after the clear: " << out.toStdString();
  const int left = Polls();
  if (last) EXPECT_LE(left, p.killAtSave);
  else EXPECT_EQ(left, p.killAtSave) << "what the killed run saved is still there";

  sim.ClearTranscript();
  const PollResult again = Run(arguments);
  ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
  EXPECT_EQ(Polls(), p.wholePoll) << "the poll once";
  EXPECT_EQ(Sent().filter(QStringLiteral("CMD B0")), QStringList{Cmd(p.clear)});
  if (left > 0) {
    EXPECT_TRUE(again.err.contains(QRegularExpression(QStringLiteral("Removed what a read of the register of crs-poll saved of the "
                                                                     "report Time (Period|Keeping) but never kept \\(Poll Id 1\\): "
                                                                     "it was stopped, or failed, before it was whole"))))
        << again.err.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Saves, CrsPollKill, testing::ValuesIn(kPoints),
                         [](const testing::TestParamInfo<KillPoint>& param) { return std::string(param.param.name); });

// crs-poll killed while the register holds its answer to the clear: the read had kept its
// three polls, and the register may not have cleared the report, so its next read stores
// them again. That next start names the machine, the report and the polls kept on standard
// error; the start after it says nothing more.
TEST_F(CrsPollKilled, AReadKilledBeforeTheRegisterWasSeenToClearIsNamedAtTheNextStart) {
  const QStringList arguments{"--report", "35", "--sub", "5", "--mode", "reset", "--data", data};
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=B0,times=forever")));
  QProcess poll;
  poll.setProcessEnvironment(environment);
  // Scaled, the clear still waits seconds for its answer: the kill comes well before.
  poll.start(CrsPollProgram(),
             arguments + QStringList{"--device", line, "--work-dir", workDir, "--timing-scale", QString::number(kScale)});
  ASSERT_TRUE(poll.waitForStarted(30000));
  const bool cleared = sim.WaitFor(
      [](const CrsSim::Entries& t) {
        return std::any_of(t.begin(), t.end(), [](const SimTranscriptEntry& e) { return !e.sent && e.body.startsWith('\xB0'); });
      },
      60000);
  ASSERT_TRUE(cleared) << poll.readAllStandardOutput().toStdString();
  ASSERT_EQ(::kill(pid_t(poll.processId()), SIGKILL), 0);
  ASSERT_TRUE(poll.waitForFinished(30000));
  ASSERT_EQ(Polls(), 3) << "kept before the clear went out";

  sim.ClearFaults();
  const PollResult next = Run(arguments);
  ASSERT_EQ(next.exitCode, 0) << next.err.toStdString();
  EXPECT_TRUE(next.err.contains(QStringLiteral("The program stopped before the register of crs-poll was seen to clear the "
                                               "report Time Period: the polls kept (Poll Ids 1 to 3) hold its totals, and its "
                                               "next read may hold them again")))
      << next.err.toStdString();
  EXPECT_EQ(Polls(), 6) << "the register's report, stored again";
  const PollResult after = Run(arguments);
  ASSERT_EQ(after.exitCode, 0) << after.err.toStdString();
  EXPECT_FALSE(after.err.contains(QStringLiteral("seen to clear"))) << after.err.toStdString();
}
} // namespace
