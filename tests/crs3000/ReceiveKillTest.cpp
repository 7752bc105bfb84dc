// A program receive killed at any moment leaves the tables of its chain as they were
// before that receive or as they are after it, never half of it: the receiver is this
// test program itself, started again to receive two different files in turn until it is
// killed with SIGKILL at a random moment.
#include "model/ModelFixture.h"
#include "TestCrsPrograms.h"

#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "store/odb/StorageGlobals.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <random>

namespace {
const char* const kFolderVariable = "TB_RECEIVE_KILL_FOLDER";
const QString kProg = QString::fromLatin1(EngineConfig::kProgDatabase);
constexpr int kFirstBlocks = 50; // the first table's blocks; the second table's follow
constexpr int kSecondBlocks = 20;

// One received state of the chain: how many records each block of each table holds.
struct ChainState {
  char letter;
  int firstPerBlock;
  int secondPerBlock;
  int FirstRows() const { return kFirstBlocks * firstPerBlock; }
  int SecondRows() const { return kSecondBlocks * secondPerBlock; }
};
const ChainState kStateA{'A', 40, 40};
const ChainState kStateB{'B', 20, 30};

QByteArray Records(char letter, int count) {
  QByteArray data;
  for (int i = 0; i < count; ++i) data += Bcd(i + 1, 2) + QByteArray(48, letter);
  return data;
}

QList<QByteArray> ReceivedBlocks(const ChainState& state) {
  QList<QByteArray> blocks;
  for (int b = 1; b <= kFirstBlocks; ++b) blocks.append(Framed(Records(state.letter, state.firstPerBlock), b));
  for (int b = 1; b <= kSecondBlocks; ++b)
    blocks.append(Framed(Records(state.letter, state.secondPerBlock), kFirstBlocks + b));
  return blocks;
}

// The chain the receiver and the check both name: "A.tTestCrsPrg", then "B.tTestCrsPrgB".
void Chain(tTestDriver& driver, tTestCrsPrg*& first) {
  auto head = tEcrFnct::New<tTestCrsPrg>(&driver);
  auto next = tEcrFnct::New<tTestCrsPrgB>(&driver);
  head->SetProgramID(QStringLiteral("A"));
  next->SetProgramID(QStringLiteral("B"));
  head->nextClass = &tTestCrsPrgB::StaticClass();
  head->lastBlk = kFirstBlocks;
  next->firstBlk = kFirstBlocks + 1;
  first = head.get();
  driver.Add(std::move(head));
  driver.Add(std::move(next));
}

// The rows of a table as (count, the letters its texts are made of).
QPair<qint64, QString> Content(const QString& table) {
  OpenProgDatabase();
  TQuery query(kProg);
  query.Exec(QStringLiteral("SELECT COUNT(*), GROUP_CONCAT(DISTINCT substr(\"Text\", 1, 1)) FROM \"%1\"").arg(table), {});
  return query.Next() ? qMakePair(query.Value(0).toLongLong(), query.Value(1).toString()) : qMakePair(qint64(-1), QString());
}

class ReceiveKill : public CrsFixture {
protected:
  // Starts the receiver, lets it finish `receives` receives, waits `delayMs` more and kills it.
  void KillReceiverAfter(int receives, int delayMs) {
    QProcess receiver;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kFolderVariable), dir.path());
    receiver.setProcessEnvironment(env);
    receiver.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ProgramReceiver.ReceivesUntilKilled")});
    ASSERT_TRUE(receiver.waitForStarted(30000));
    int seen = 0;
    while (seen < receives) {
      ASSERT_TRUE(receiver.canReadLine() || receiver.waitForReadyRead(60000))
          << "the receiver stopped: " << receiver.readAllStandardError().toStdString();
      while (receiver.canReadLine() && seen < receives)
        if (receiver.readLine().trimmed() == "received") ++seen;
    }
    QThread::msleep(ulong(delayMs));
    ::kill(static_cast<pid_t>(receiver.processId()), SIGKILL);
    ASSERT_TRUE(receiver.waitForFinished(30000));
    EXPECT_EQ(receiver.exitStatus(), QProcess::CrashExit);
  }
};

TEST_F(ReceiveKill, AKilledReceiveLeavesTheChainBeforeOrAfterNeverHalf) {
  WorkFile(QStringLiteral("a.blk"), ReceivedBlocks(kStateA));
  WorkFile(QStringLiteral("b.blk"), ReceivedBlocks(kStateB));
  std::random_device seed;
  std::mt19937 random(seed());
  for (int round = 0; round < 4; ++round) {
    const int receives = std::uniform_int_distribution<int>(1, 3)(random);
    const int delayMs = std::uniform_int_distribution<int>(0, 60)(random);
    SCOPED_TRACE(QStringLiteral("killed %1 ms after receive %2").arg(delayMs).arg(receives).toStdString());
    KillReceiverAfter(receives, delayMs);
    const auto first = Content(QStringLiteral("A.tTestCrsPrg"));
    const auto second = Content(QStringLiteral("B.tTestCrsPrgB"));
    const bool isA = first == qMakePair(qint64(kStateA.FirstRows()), QStringLiteral("A")) &&
                     second == qMakePair(qint64(kStateA.SecondRows()), QStringLiteral("A"));
    const bool isB = first == qMakePair(qint64(kStateB.FirstRows()), QStringLiteral("B")) &&
                     second == qMakePair(qint64(kStateB.SecondRows()), QStringLiteral("B"));
    EXPECT_TRUE(isA || isB) << first.first << " " << first.second.toStdString() << ", " << second.first << " "
                            << second.second.toStdString();
    TQuery check(kProg);
    check.Exec(QStringLiteral("PRAGMA integrity_check"), {});
    ASSERT_TRUE(check.Next());
    EXPECT_EQ(check.Value(0).toString(), QStringLiteral("ok"));
    TSession::Default().CloseAll(); // the next receiver finds the file as a new process would
  }
}

// The receiver: runs only when started by the test above.
TEST(ProgramReceiver, ReceivesUntilKilled) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) GTEST_SKIP() << "started only by the killed-receive test";
  ScopedDataFolder data(folder);
  ScriptedPrompter prompter;
  const ScopedPrompter quiet(prompter);
  tTestDriver driver;
  tTestCrsPrg* first = nullptr;
  Chain(driver, first);
  for (int round = 0;; ++round) {
    QFile file(folder + (round % 2 ? QStringLiteral("/b.blk") : QStringLiteral("/a.blk")));
    first->ReadBlockFile(file);
    std::fputs("received\n", stdout);
    std::fflush(stdout);
  }
}
} // namespace
