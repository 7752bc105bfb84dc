// crs-poll stopped from outside in the middle of a report read (SIGTERM, or Ctrl+C's
// SIGINT) ends the read as the program's Cancel does: nothing of it stays saved, the
// register's report is not cleared, and the run ends with the cancel's exit status and
// words.
#include "CrsPollFixture.h"
#include "PollOptions.h"
#include "PollRun.h"

#include "WireTokens.h"
#include "comm/crs/CommTurn.h"

#include "crs-sim/SimFault.h"
#include "crs-sim/SimTranscriptEntry.h"
#include "crs-synth/Synthesiser.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <csignal>
#include <signal.h>

namespace {
class CrsPollCancel : public CrsPollCli, public testing::WithParamInterface<int> {};
class CrsPollCancelAfterTheRead : public CrsPollCli {};

TEST_P(CrsPollCancel, AStopInTheMiddleOfAReadSavesAndClearsNothing) {
  SynthRequest request;
  request.report = QStringLiteral("coupon");
  request.records = 400;
  const QList<QByteArray> bodies = Bodies(Synthesiser::Synthesise(request).blocks);
  sim.SetReport(44, bodies);
  // The register says no more after the poll header; crs-poll waits for the next block.
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=D0,frame=2,times=forever")));
  const QString data = dir.filePath(QStringLiteral("data"));

  QProcess poll;
  poll.setProcessEnvironment(environment);
  poll.start(CrsPollProgram(), {"--report", "44", "--mode", "reset", "--data", data, "--device", line, "--work-dir", workDir,
                                "--timing-scale", "1"});
  const QString header = QStringLiteral("< BLK %1").arg(bodies.size() - 1);
  const auto headerAcknowledged = [&](const CrsSim::Entries& entries) {
    QStringList tokens;
    for (const auto& entry : entries) tokens << WireTokens::Token(entry);
    return tokens.contains(header) && tokens.last() == QLatin1String("> ACK");
  };
  ASSERT_TRUE(sim.WaitFor(headerAcknowledged, 30000)) << Wire().join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(::kill(pid_t(poll.processId()), GetParam()), 0);
  ASSERT_TRUE(poll.waitForFinished(30000));

  EXPECT_EQ(poll.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(poll.exitCode(), 4);
  // The log's line of where the stop came from comes first where the loop read the signal
  // before the read ended; the tool's own line always.
  QString said = QString::fromLocal8Bit(poll.readAllStandardError());
  said.remove(QRegularExpression(QStringLiteral("^Stopped from outside \\((SIGTERM|SIGINT)\\): [^\n]*\n")));
  EXPECT_EQ(said, QStringLiteral("crs-poll: read report 44 cancelled\n"));
  EXPECT_TRUE(QString::fromLocal8Bit(poll.readAllStandardOutput()).contains(QStringLiteral("\nEnd: User Cancel\n")));
  EXPECT_EQ(Sent().filter(QStringLiteral("CMD B0")), QStringList());
  EXPECT_EQ(DataRows(data, QStringLiteral("SELECT COUNT(*) FROM \"AllPolls\"")).value(0).value(0).toInt(), 0);
}

// A stop that comes while the answer is being saved: the save goes no further than it is,
// what it stored is removed, and the clear never goes out. crs-poll runs in this process,
// so that the stop can be raised from inside the save (a step of the protocol is on the
// stack only while the save lets events run): the moment is certain. The pause before
// the clear is none at all: a stop that waited for the save to end would come after it.
TEST_F(CrsPollCancelAfterTheRead, AStopWhileTheAnswerIsSavedSendsNoClearAndLeavesNoPoll) {
  SynthRequest request;
  request.report = QStringLiteral("coupon");
  request.records = 2000; // a save of a dozen blocks, events let run between each
  sim.SetReport(44, Bodies(Synthesiser::Synthesise(request).blocks));
  const QString data = dir.filePath(QStringLiteral("data"));
  TimingProfile timing;
  timing.scale = kScale;
  timing.intervals.insert(QStringLiteral("crs.beforeCmdMs"), 0);
  const ScopedTimingProfile scoped(timing);
  const PollOptions options = PollOptions::Parse({"crs-poll", "--report", "44", "--mode", "reset", "--data", data,
                                                  "--device", line, "--work-dir", workDir});
  // Looks every few milliseconds for the register's last block, then at every turn of the
  // events for the save.
  bool raised = false;
  QTimer inSave;
  inSave.setInterval(5);
  QObject::connect(&inSave, &QTimer::timeout, [&] {
    if (inSave.interval() > 0) {
      if (Wire().contains(QStringLiteral("< BLK 0"))) inSave.setInterval(0);
      return;
    }
    if (!CommTurn::Taken()) return;
    inSave.stop();
    raised = true;
    std::raise(SIGTERM);
  });
  inSave.start();

  PollRun run(options);
  EXPECT_EQ(run.Exec(), PollRun::kCancelled);
  ASSERT_TRUE(raised) << Wire().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Sent().filter(QStringLiteral("CMD B0")), QStringList());
  EXPECT_EQ(DataRows(data, QStringLiteral("SELECT COUNT(*) FROM \"AllPolls\"")).value(0).value(0).toInt(), 0);
  EXPECT_EQ(DataRows(data, QStringLiteral("SELECT COUNT(*) FROM \"tEcrRptCrs3000Coupon\"")).value(0).value(0).toInt(), 0);
}

// A Time Period poll with four sub-reports stopped once the second sub-report was saved
// (the register does not answer the third's command): nothing of it stays and no clear
// goes out, and the next run stores the whole poll once.
TEST_F(CrsPollCancelAfterTheRead, AStoppedTimePeriodPollLeavesNoneOfItsPollsAndTheNextRunStoresItOnce) {
  const struct {
    int code;
    const char* kind;
  } reports[] = {{35, "timeperiod"}, {36, "tpgrp"}, {56, "tpeatin"}, {57, "tptakeout"}, {58, "tptrack1"}};
  for (const auto& report : reports) {
    SynthRequest request;
    request.report = QLatin1String(report.kind);
    sim.SetReport(report.code, Bodies(Synthesiser::Synthesise(request).blocks));
  }
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:cmd=D0,n=4")));
  const QString data = dir.filePath(QStringLiteral("data"));
  const QStringList arguments{"--report", "35", "--sub", "15", "--mode", "reset", "--data", data};
  const auto polls = [&] { return DataRows(data, QStringLiteral("SELECT COUNT(*) FROM \"AllPolls\"")).value(0).value(0).toInt(); };

  QProcess poll;
  poll.setProcessEnvironment(environment);
  poll.start(CrsPollProgram(), arguments + QStringList{"--device", line, "--work-dir", workDir, "--timing-scale",
                                                       QString::number(kScale)});
  const QString third = Cmd("D0 39"); // Time Period Take Out, the third sub-report
  const auto asked = [&](const CrsSim::Entries& entries) {
    return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return WireTokens::Token(e) == third; });
  };
  ASSERT_TRUE(sim.WaitFor(asked, 60000))
      << Wire().join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(::kill(pid_t(poll.processId()), SIGTERM), 0);
  ASSERT_TRUE(poll.waitForFinished(30000));
  const QString out = QString::fromLocal8Bit(poll.readAllStandardOutput());
  EXPECT_EQ(poll.exitCode(), 4) << out.toStdString();
  EXPECT_EQ(out.count(QStringLiteral("Save Completed")), 3) << "the time period and two of its sub-reports were saved";
  EXPECT_TRUE(out.contains(QStringLiteral("The read was stopped: what it saved is removed"))) << out.toStdString();
  EXPECT_EQ(polls(), 0);
  EXPECT_EQ(Sent().filter(QStringLiteral("CMD B0")), QStringList());

  sim.ClearTranscript();
  const PollResult again = Run(arguments);
  ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
  EXPECT_EQ(polls(), 5);
  EXPECT_EQ(again.out.filter(QRegularExpression(QStringLiteral("^Saved: Poll Id "))).size(), 5) << again.out.join('\n').toStdString();
  EXPECT_EQ(Sent().filter(QStringLiteral("CMD B0")), QStringList{Cmd("B0 23")});
}

INSTANTIATE_TEST_SUITE_P(Signals, CrsPollCancel, testing::Values(SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& param) { return param.param == SIGTERM ? "Term" : "Int"; });
} // namespace
