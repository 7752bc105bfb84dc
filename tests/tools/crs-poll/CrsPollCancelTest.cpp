// crs-poll stopped from outside in the middle of a report read (SIGTERM, or Ctrl+C's
// SIGINT) ends the read as the program's Cancel does: nothing is saved, the register's
// report is not cleared, and the run ends with the cancel's exit status and words.
#include "CrsPollFixture.h"

#include "WireTokens.h"

#include "crs-sim/SimFault.h"
#include "crs-sim/SimTranscriptEntry.h"
#include "crs-synth/Synthesiser.h"

#include <QProcess>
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
  EXPECT_EQ(QString::fromLocal8Bit(poll.readAllStandardError()), QStringLiteral("crs-poll: read report 44 cancelled\n"));
  EXPECT_TRUE(QString::fromLocal8Bit(poll.readAllStandardOutput()).contains(QStringLiteral("\nEnd: User Cancel\n")));
  EXPECT_EQ(Sent().filter(QStringLiteral("CMD B0")), QStringList());
  EXPECT_EQ(DataRows(data, QStringLiteral("SELECT COUNT(*) FROM \"AllPolls\"")).value(0).value(0).toInt(), 0);
}

// A stop that comes once the register has sent its whole answer, while the answer is being
// saved: the clear that would follow the save never goes out, and the run ends cancelled.
TEST_F(CrsPollCancelAfterTheRead, AStopWhileTheAnswerIsSavedSendsNoClear) {
  SynthRequest request;
  request.report = QStringLiteral("plu");
  request.records = 12000; // 240 data blocks: the register sends at most 256
  const SynthAnswer answer = Synthesiser::Synthesise(request);
  sim.SetReport(answer.code, Bodies(answer.blocks));
  const QString data = dir.filePath(QStringLiteral("data"));

  QProcess poll;
  poll.setProcessEnvironment(environment);
  poll.start(CrsPollProgram(), {"--report", QString::number(answer.code), "--mode", "reset", "--data", data, "--device",
                                line, "--work-dir", workDir, "--timing-scale", QString::number(kScale)});
  // The register's EOT after its last block (the consolidation's comes before any block).
  const auto answerEnded = [](const CrsSim::Entries& entries) {
    bool lastBlock = false;
    for (const auto& entry : entries) {
      const QString token = WireTokens::Token(entry);
      if (token == QLatin1String("< BLK 0")) lastBlock = true;
      if (lastBlock && token == QLatin1String("< EOT")) return true;
    }
    return false;
  };
  ASSERT_TRUE(sim.WaitFor(answerEnded, 60000)) << Wire().join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(::kill(pid_t(poll.processId()), SIGTERM), 0);
  ASSERT_TRUE(poll.waitForFinished(60000));

  EXPECT_EQ(poll.exitCode(), 4) << poll.readAllStandardOutput().toStdString();
  EXPECT_EQ(QString::fromLocal8Bit(poll.readAllStandardError()),
            QStringLiteral("crs-poll: read report %1 cancelled\n").arg(answer.code));
  EXPECT_EQ(Sent().filter(QStringLiteral("CMD B0")), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Signals, CrsPollCancel, testing::Values(SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& param) { return param.param == SIGTERM ? "Term" : "Int"; });
} // namespace
