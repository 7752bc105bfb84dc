// Two programs on one data folder. This program runs a machine's queued reads; as its first
// read begins, a second program (a child run of this test program, on the same data
// folder) starts, ends what stopped programs left, and runs a session of its own, which
// stays under way. The first program's reads all run, each ends once, successful; the
// second's job is left alone; the first ends at once when stopped; and once the second
// has been stopped too, the next start fails its job, once.
#include "LinkTestSupport.h"
#include "SessionFixture.h"

#include "comm/jobs/HisStatus.h"
#include "model/MachineList.h"
#include "model/ScopedDataFolder.h"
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

namespace {
const char* const kFirstsFolder = "TB_SESSION_FIRST_PROGRAM_DIR";
const QString kCom1 = QStringLiteral("Direct to COM1");
const QString kCom2 = QStringLiteral("Direct to COM2");

// The second program: its start and one read whose register does not answer yet.
using SecondProgram = SessionFixture;
TEST_F(SecondProgram, StartsAndRunsASessionOfItsOwn) {
  const QString first = qEnvironmentVariable(kFirstsFolder);
  if (first.isEmpty()) GTEST_SKIP() << "the child run of TwoProgramsTest";
  FreeTheHistory();
  CloseMachineFile();
  TSession::Default().CloseAll();
  const ScopedDataFolder shared(first);
  history().SetInitRetry(0);
  history().SetDefRetry(0);
  // As the main window's first activation does.
  if (!history().GetPendingList().isEmpty()) history().FailPending();
  const QString id = QueuePoll(QStringLiteral("B"), kCom2);
  history().StartNext(kCom2);
  ASSERT_TRUE(WaitFor([this] { return LastWindow() && LastWindow()->Module(); }, 30000));
  std::printf("running %s\n", qPrintable(id));
  std::fflush(stdout);
  while (std::fgetc(stdin) != EOF) {
  }
}

class TwoPrograms : public SessionFixture, public ::testing::WithParamInterface<int> {
protected:
  // Starts the second program and waits until its session runs; its job's id.
  QString StartSecond() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFirstsFolder), dir.path());
    second.setProcessEnvironment(environment);
    second.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=SecondProgram.StartsAndRunsASessionOfItsOwn")});
    QByteArray said;
    while (!said.contains('\n') || !said.contains("running ")) {
      if (!second.waitForReadyRead(60000)) break;
      said += second.readAllStandardOutput();
    }
    const qsizetype at = said.indexOf("running ");
    if (at < 0) return QString();
    return QString::fromLatin1(said.mid(at + 8, said.indexOf('\n', at) - at - 8));
  }
  // What "History" holds, as written by every program: machine and status of each job.
  QList<QPair<QString, qint32>> Ended() {
    QList<QPair<QString, qint32>> ended;
    for (const QString& id : history().HistoryIds())
      if (const std::unique_ptr<tHistoryEvent> job = history().LoadHistoryEvent(id)) ended.append({job->MachineId, job->Status});
    return ended;
  }

  // The ids "Pending" holds, whoever wrote them.
  static QStringList PendingRecords() {
    QStringList ids;
    TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
    query.Exec(QStringLiteral("SELECT \"HisEvId\" FROM \"Pending\" ORDER BY \"HisEvId\""), {});
    while (query.Next()) ids << query.Value(0).toString();
    return ids;
  }

  QProcess second;
};

TEST_P(TwoPrograms, TheFirstsReadsAllRunEachEndingOnceBesideTheSecondsSession) {
  const int reads = GetParam();
  AddTill(QStringLiteral("A"), kCom1);
  AddTill(QStringLiteral("B"), kCom2);
  for (int i = 0; i < reads; ++i) QueuePoll(QStringLiteral("A"), kCom1);
  logons = {MpmSuccessfull};
  for (int i = 0; i < reads; ++i) actions << MpmSuccessfull;
  QString secondsJob;
  duringAction = [&] { secondsJob = StartSecond(); };

  history().StartNext(kCom1);
  ASSERT_TRUE(RunUntilIdle());
  ASSERT_FALSE(secondsJob.isEmpty()) << "the second program did not run its session: "
                                     << second.readAllStandardError().toStdString();
  EXPECT_EQ(performed.size(), reads);
  QList<QPair<QString, qint32>> expected;
  for (int i = 0; i < reads; ++i) expected.append({QStringLiteral("A"), HisStatus::Successful});
  EXPECT_EQ(Ended(), expected) << "each read ends once, as it ended";
  EXPECT_TRUE(history().GetPendingList().isEmpty()) << "the second program's job is none of this one's";
  EXPECT_EQ(PendingRecords(), QStringList{secondsJob}) << "the second program's job is where it put it";

  // Stopped, this program ends at once: nothing of it runs any more.
  bool stopped = false;
  ctrl.StopSessions([&] { stopped = true; });
  EXPECT_TRUE(stopped);

  second.terminate();
  ASSERT_TRUE(second.waitForFinished(60000));
  FreeTheHistory(); // this program stops too; the next starts
  EXPECT_EQ(history().GetPendingList(), QStringList{secondsJob});
  const std::unique_ptr<tHistoryEvent> left = Pending(secondsJob);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->MachineId, QStringLiteral("B"));
  EXPECT_EQ(left->Status, HisStatus::Active) << "its session was under way when it stopped";
  history().FailPending();
  expected.append({QStringLiteral("B"), HisStatus::Failed});
  EXPECT_EQ(Ended(), expected) << "the second's job, left when it stopped, fails once";
  EXPECT_TRUE(history().GetPendingList().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Reads, TwoPrograms, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& reads) { return "Script" + std::to_string(reads.param); });
} // namespace
