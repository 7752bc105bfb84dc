// crs-poll's logon, program receive and program send, against the simulated register.
#include "CrsPollFixture.h"

#include "LangEnvironment.h"
#include "crs-sim/SimFault.h"
#include "crs-sim/SimFraming.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {
// The empty subclass gives these tests a suite name of their own over the CrsPollCli fixture,
// whose sim, Run, Wire, Sent and work-file helpers they all use.
class CrsPollProgram : public CrsPollCli {};

// A frame as the work file keeps it: DLE STX, the body without its doubling, DLE ETX, CRC.
QByteArray Stored(const QByteArray& body) { return QByteArray("\x10\x02", 2) + body + SimFraming::DataFrame(body).right(4); }

// All three blocks are built as block 0; the receive test puts the real countdown number into each
// first byte. The second body carries two DLE bytes as data, so the stored frame shows whether the
// work file keeps them undoubled.
const QList<QByteArray> kProgram20 = {Block(0, "FIRST....."), Block(0, QByteArray("SECOND\x10\x10..", 10)),
                                      Block(0, "THIRD.....")};
} // namespace

TEST_F(CrsPollProgram, LogonPrintsTheProgressTheEndAndTheTableSizesAndLeavesTheWorkFileInTheFolderGiven) {
  const PollResult r = Run({QStringLiteral("--logon")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // In these tokens '<' marks what the register sent and '>' what crs-poll sent: here one block,
  // acknowledged, then the end of transmission.
  EXPECT_EQ(Wire(), QStringList({Cmd("E0 0E"), "< BLK 0", "> ACK", "< EOT"}));
  // Seven lines at least, so that the six leading lines and last() below all have something to
  // read.
  ASSERT_GE(r.out.size(), 7);
  EXPECT_EQ(r.out.mid(0, 6), QStringList({"T Saving Program Memory Allocation", "P[1] E",
                                           "T Saving Program to Database Completed.", "End: Successful",
                                           "Memory allocation:", "  Rom Version: 03.02"}));
  EXPECT_TRUE(r.out.contains("  PLU: 2000"));
  EXPECT_TRUE(r.out.contains("  Time Period: 24"));
  EXPECT_EQ(r.out.last(), QStringLiteral("Work file: %1 (1 block)").arg(WorkFile()));
  // The register's program 14 block goes on the line as BLK 0, and the work file keeps the body
  // with that block number in its first byte.
  QByteArray body = sim.Program(14).first();
  body[0] = 0;
  EXPECT_EQ(WorkFileBlocks(), QList<QByteArray>({Stored(body)}));
  EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

TEST_F(CrsPollProgram, EveryCommandCarriesTheStoreNumberGiven) {
  // The default register is stopped and a second one, configured with store 42, takes over the
  // line Run uses.
  sim.Stop();
  CrsSimConfig config;
  config.storeNumber = 42;
  CrsSim store42(config);
  line = store42.OpenPty();
  const PollResult r = Run({QStringLiteral("--logon"), QStringLiteral("--store"), QStringLiteral("42")});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  ASSERT_FALSE(store42.Transcript().isEmpty());
  // The first transcript entry is the logon command; its body carries the store number as the four
  // ASCII digits "0042".
  EXPECT_EQ(store42.Transcript().first().body, QByteArray("\xE0\x0E" "0042\x01\x24", 8));
}

TEST_F(CrsPollProgram, ARegisterThatNeverAnswersFailsTheLogonAfterFiveCommandsWithTheProgressAsTheReason) {
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:forever")));
  const PollResult r = Run({QStringLiteral("--logon")}, 0.05); // five time-outs of 200 ms
  EXPECT_EQ(r.exitCode, 1);
  // Sent() holds only crs-poll's side: the logon command repeated, once per time-out.
  EXPECT_EQ(Sent(), QStringList(5, Cmd("E0 0E")));
  // Each T in the progress line is one time-out and the closing F the failure; the same letters
  // become the reason on stderr.
  EXPECT_EQ(r.out, QStringList({"T Saving Program Memory Allocation", "TTTTTF", "End: Failed",
                                "Work file: none (no block received)"}));
  EXPECT_EQ(r.err, QStringLiteral("crs-poll: logon failed: Saving Program Memory Allocation TTTTTF\n"));
}

TEST_F(CrsPollProgram, ReceiveKeepsTheProgramsBlocksInTheWorkFile) {
  sim.SetProgram(20, kProgram20);
  const PollResult r = Run({QStringLiteral("--receive"), QStringLiteral("20")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // The command's second byte is the program number in hex (20 is 14). The register sends its
  // blocks numbered down from 2 to 0.
  EXPECT_EQ(Wire(), QStringList({Cmd("E0 14"), "< BLK 2", "> ACK", "< BLK 1", "> ACK", "< BLK 0", "> ACK", "< EOT"}));
  // Nothing is saved anywhere: the progress does not say it was.
  EXPECT_EQ(r.out, QStringList({"T Saving Program 20", "P[3] P[2] P[1] E", "T Checking the Received Blocks Completed.",
                                "End: Successful", QStringLiteral("Work file: %1 (3 blocks)").arg(WorkFile())}));
  QList<QByteArray> expected;
  // The blocks arrive as BLK 2, 1, 0, so block i is stored with 2 - i in its first byte: i = 0
  // gives 2, i = 2 gives 0.
  for (int i = 0; i < 3; ++i) {
    QByteArray body = kProgram20[i];
    body[0] = char(2 - i);
    expected << Stored(body);
  }
  EXPECT_EQ(WorkFileBlocks(), expected);
}

TEST_F(CrsPollProgram, AProgramTheRegisterHasNoDataForIsASuccessThatLeavesNoWorkFileNotEvenAnEarlierOne) {
  QDir().mkpath(workDir);
  // An earlier work file with one block is in place, so the test can show that an empty receive
  // removes it rather than leaving it stale.
  WriteBlockFile(WorkFile(), {Block(1, "OLD")});
  const PollResult r = Run({QStringLiteral("--receive"), QStringLiteral("30")});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  // The register answers the command for program 30 (1E in hex) with EOT at once.
  EXPECT_EQ(Wire(), QStringList({Cmd("E0 1E"), "< EOT"}));
  EXPECT_EQ(r.out, QStringList({"T Saving Program 30", " Nothing allocated", "End: Successful",
                                "Work file: none (no block received)"}));
  EXPECT_FALSE(QFile::exists(WorkFile()));
}

TEST_F(CrsPollProgram, SendPutsTheBlockFileOnTheLineNumberedDownToZeroAndTheRegisterKeepsIt) {
  const QString file = dir.filePath(QStringLiteral("program20.ecr"));
  WriteBlockFile(file, {Block(1, "ONE.......", 1), Block(2, "TWO.......", 1), Block(3, "THREE.....", 1)});
  const PollResult r = Run({QStringLiteral("--send"), file, QStringLiteral("--program"), QStringLiteral("20")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // The file's blocks 1, 2 and 3 go out as BLK 2, 1 and 0. After the EOT, crs-poll sends A0 00 and
  // the register answers with a status.
  EXPECT_EQ(Wire(), QStringList({Cmd("F0 14"), "< ACK", "> BLK 2", "< ACK", "> BLK 1", "< ACK", "> BLK 0", "< ACK",
                                 "> EOT", Cmd("A0 00"), "< STAT 00"}));
  // The register keeps the file's bodies in file order, renumbered to the countdown they travelled
  // with.
  EXPECT_EQ(sim.Program(20), QList<QByteArray>({Block(2, "ONE......."), Block(1, "TWO......."), Block(0, "THREE.....")}));
  EXPECT_EQ(r.out.mid(r.out.size() - 2),
            QStringList({"End: Successful", QStringLiteral("Work file: %1 (3 blocks)").arg(WorkFile())}));
}

TEST_F(CrsPollProgram, ASendTheRegisterKeepsRefusingFailsAfterFiveTriesOfTheBlock) {
  const QString file = dir.filePath(QStringLiteral("program20.ecr"));
  WriteBlockFile(file, {Block(1, "ONE.......")});
  sim.AddFault(SimFault::Parse(QStringLiteral("nak:cmd=F0,frame=2,times=forever")));
  const PollResult r = Run({QStringLiteral("--send"), file, QStringLiteral("--program"), QStringLiteral("20")});
  EXPECT_EQ(r.exitCode, 1);
  // A one-block file goes as BLK 0, sent five times in all before crs-poll gives up.
  EXPECT_EQ(Sent(), QStringList({Cmd("F0 14"), "> BLK 0", "> BLK 0", "> BLK 0", "> BLK 0", "> BLK 0"}));
  // A is the acknowledged command, each N one refused try of the block, and F the failure.
  EXPECT_EQ(r.out.mid(0, 3), QStringList({"T Sending Program 20", "ANNNNNF", "End: Failed"}));
  EXPECT_EQ(r.err, QStringLiteral("crs-poll: send program 20 failed: Sending Program 20 ANNNNNF\n"));
  EXPECT_TRUE(sim.Program(20).isEmpty());
}

TEST_F(CrsPollProgram, ABlockFileThatCannotBeReadWholeFailsTheSendBeforeAnythingGoesOnTheLine) {
  const QString damaged = dir.filePath(QStringLiteral("damaged.ecr"));
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray("\x01\x00\x00\x00\x00\x20\x00\x00", 8)); // one block of 8192 bytes: none can be that long
  file.close();
  struct Case {
    QString file;
    QString reason;
  };
  const QString missing = dir.filePath(QStringLiteral("missing.ecr"));
  // Both cases cover a file that cannot be used: one is absent, the other names a block length no
  // block may have.
  for (const Case& c : {Case{missing, QStringLiteral("Cannot open the block file %1: no such file").arg(missing)},
                        Case{damaged, QStringLiteral("Invalid block length 8192 in block 1 of %1").arg(damaged)}}) {
    // Clearing the transcript each time means the empty Wire() below shows that nothing was sent
    // in this run.
    sim.ClearTranscript();
    const PollResult r = Run({QStringLiteral("--send"), c.file, QStringLiteral("--program"), QStringLiteral("20")});
    EXPECT_EQ(r.exitCode, 1) << c.file.toStdString();
    EXPECT_TRUE(Wire().isEmpty()) << c.file.toStdString();
    EXPECT_EQ(r.err, QStringLiteral("crs-poll: send program 20 failed: ") + c.reason + QLatin1Char('\n'));
    EXPECT_TRUE(r.out.contains(QStringLiteral("End: Failed")));
  }
}

// The progress lines are stamped in the long time of the user's locale, as the program's
// communication window stamps them: a 24-hour clock with two-digit hours under German
// settings, the hour and AM or PM under United States ones and under the C locale.
TEST_F(CrsPollProgram, ProgressLinesAreStampedInTheUsersLongTime) {
  const struct {
    const char* lang;
    const char* pattern;
  } cases[] = {
      {"de_DE.UTF-8", "^\\d{2}:\\d{2}:\\d{2}$"},
      {"en_US.UTF-8", "^\\d{1,2}:\\d{2}:\\d{2} [AP]M$"},
      {"C.UTF-8", "^\\d{1,2}:\\d{2}:\\d{2} [AP]M$"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    // Each case replaces the environment, so the run sees only the locale of that case.
    environment = UnderLang(environment, c.lang);
    const PollResult r = Run({QStringLiteral("--logon")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Without any stamped times the pattern loop below would pass without checking anything.
    ASSERT_FALSE(r.times.isEmpty());
    const QRegularExpression pattern(QString::fromLatin1(c.pattern));
    for (const QString& time : r.times) EXPECT_TRUE(pattern.match(time).hasMatch()) << time.toStdString();
  }
}

TEST_F(CrsPollProgram, TheProgressLettersAppearWhileTheActionRuns) {
  sim.AddFault(SimFault::Parse(QStringLiteral("silence:forever")));
  QProcess process;
  // The program is started directly, not through Run, so its output can be watched while it still
  // runs.
  process.start(QStringLiteral(CRS_POLL_PROGRAM), {"--logon", "--device", line, "--work-dir", workDir, "--timing-scale", "0.1"});
  QByteArray out;
  while (!out.contains("Allocation\nT") && process.waitForReadyRead(10000)) out += process.readAllStandardOutput();
  ASSERT_TRUE(out.endsWith("Allocation\nT")) << out.constData();
  EXPECT_EQ(process.state(), QProcess::Running) << "the first time-out shows while four more are to come";
  ASSERT_TRUE(process.waitForFinished(30000));
  // What was read before and what remains are joined, so the whole progress line can be checked.
  EXPECT_TRUE((out + process.readAllStandardOutput()).contains("Allocation\nTTTTTF\nEnd: Failed\n"));
}
