// Two programs on one data folder. This program runs a machine's queued reads; as its first
// read begins, a second program (a child run of this test program, on the same data folder)
// starts: it is refused the folder, this program named, and ends having touched nothing of
// it. This program's reads all run, each ending once, successful, and no job but its own is
// queued. Once this program has stopped, the next program to start takes the folder, and
// finds no job left to fail.
#include "LinkTestSupport.h"
#include "SessionFixture.h"

#include "comm/jobs/HisStatus.h"
#include "model/MachineList.h"
#include "model/ScopedDataFolder.h"
#include "platform/engine/DataFolderHold.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPair>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {
const char* const kFirstsFolder = "TB_SESSION_FIRST_PROGRAM_DIR";
const QString kCom1 = QStringLiteral("Direct to COM1");

// The second program: its start, as the main window's first activation makes it, and what
// became of it.
using SecondProgram = SessionFixture;
TEST_F(SecondProgram, Starts) {
  const QString first = qEnvironmentVariable(kFirstsFolder);
  if (first.isEmpty()) GTEST_SKIP() << "the child run of TwoProgramsTest";
  FreeTheHistory();
  CloseMachineFile();
  TSession::Default().CloseAll();
  const ScopedDataFolder shared(first);
  try {
    // As the program's start takes it, before anything else.
    const TDataFolderHold hold(TSession::Default().AliasPath(QString::fromLatin1(EngineConfig::kDataAlias)));
    const QStringList left = history().GetPendingList();
    if (!left.isEmpty()) history().FailPending();
    std::printf("second: started, %d jobs failed\n", int(left.size()));
  } catch (const std::exception& e) {
    std::printf("second: %s\n", qPrintable(ExceptionMessage(e)));
  }
  std::fflush(stdout);
  FreeTheHistory();
}

class TwoPrograms : public SessionFixture, public ::testing::WithParamInterface<int> {
protected:
  // Runs the second program to its end; what it said of its start.
  QString RunSecond() {
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFirstsFolder), dir.path());
    second.setProcessEnvironment(environment);
    second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SecondProgram.Starts")});
    if (!second.waitForFinished(60000)) return QStringLiteral("did not end");
    const QByteArray said = second.readAllStandardOutput();
    const qsizetype at = said.indexOf("second: ");
    if (at < 0) return QString::fromLocal8Bit(second.readAllStandardError());
    return QString::fromLocal8Bit(said.mid(at + 8, said.indexOf('\n', at) - at - 8));
  }
  // What "History" holds: machine and status of each job.
  QList<QPair<QString, qint32>> Ended() {
    QList<QPair<QString, qint32>> ended;
    for (const QString& id : history().HistoryIds())
      if (const std::unique_ptr<tHistoryEvent> job = history().LoadHistoryEvent(id)) ended.append({job->MachineId, job->Status});
    return ended;
  }
  // The ids "Pending" holds.
  static QStringList PendingRecords() {
    QStringList ids;
    TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
    query.Exec(QStringLiteral("SELECT \"HisEvId\" FROM \"Pending\" ORDER BY \"HisEvId\""), {});
    while (query.Next()) ids << query.Value(0).toString();
    return ids;
  }
};

TEST_P(TwoPrograms, TheSecondIsRefusedTheFolderAndTheFirstsReadsAllRunEachEndingOnce) {
  const int reads = GetParam();
  AddTill(QStringLiteral("A"), kCom1);
  for (int i = 0; i < reads; ++i) QueuePoll(QStringLiteral("A"), kCom1);
  logons = {MpmSuccessfull};
  for (int i = 0; i < reads; ++i) actions << MpmSuccessfull;
  QString seconds;
  duringAction = [&] { seconds = RunSecond(); };

  history().StartNext(kCom1);
  ASSERT_TRUE(RunUntilIdle());
  const QString folder = TSession::Default().AliasPath(QString::fromLatin1(EngineConfig::kDataAlias));
  EXPECT_TRUE(seconds.startsWith(QStringLiteral("The data folder %1 is in use by ").arg(folder)) &&
              seconds.contains(QStringLiteral("process %1,").arg(::getpid())) &&
              seconds.endsWith(QStringLiteral(": only one program works a data folder at a time.")))
      << seconds.toStdString();
  EXPECT_EQ(performed.size(), reads);
  QList<QPair<QString, qint32>> expected;
  for (int i = 0; i < reads; ++i) expected.append({QStringLiteral("A"), HisStatus::Successful});
  EXPECT_EQ(Ended(), expected) << "each read ends once, as it ended";
  EXPECT_TRUE(PendingRecords().isEmpty());

  // This program stops; the next start takes the folder and finds nothing left.
  FreeTheHistory();
  CloseMachineFile();
  TSession::Default().CloseAll();
  EXPECT_EQ(RunSecond(), QStringLiteral("started, 0 jobs failed"));
  EXPECT_EQ(Ended(), expected);
}

INSTANTIATE_TEST_SUITE_P(Reads, TwoPrograms, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& reads) { return "Script" + std::to_string(reads.param); });
} // namespace
