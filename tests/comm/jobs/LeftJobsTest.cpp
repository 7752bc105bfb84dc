// What a start finds of the jobs of programs that stopped: one program works a data folder
// at a time, so every job in "Pending" at a start is one a stopped program left, and the
// start fails each, once, whatever an earlier version left at the name of its jobs' lock
// file and whoever holds that file. A new job then takes the first id free. The programs
// that stop are child runs of this test program on the same folder, queueing jobs and
// killed.
#include "ForeignLock.h"
#include "JobsFixture.h"

#include "comm/jobs/HisStatus.h"
#include "model/MachineList.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "model/ScopedDataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace {
const char* const kKilledFolder = "TB_JOBS_KILLED_FOLDER";
const char* const kKilledJobs = "TB_JOBS_KILLED_JOBS";
const QStringList kPorts{QStringLiteral("Direct to COM1"), QStringLiteral("Direct to COM2")};
const qint32 kStatuses[] = {HisStatus::Pending, HisStatus::Active, HisStatus::Retry};

// A job as the tests name it: its name (its ScriptId), port and status.
struct NamedJob {
  QString name;
  QString port;
  qint32 status = HisStatus::Pending;
};

QString JobsText(const QList<NamedJob>& jobs) {
  QStringList parts;
  for (const NamedJob& job : jobs) parts << job.name + QLatin1Char('|') + job.port + QLatin1Char('|') + QString::number(job.status);
  return parts.join(QLatin1Char(';'));
}

QList<NamedJob> JobsOfText(const QString& text) {
  QList<NamedJob> jobs;
  for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QStringList fields = part.split(QLatin1Char('|'));
    jobs.append({fields[0], fields[1], fields[2].toInt()});
  }
  return jobs;
}

// Queues the job under its name, at its status.
void QueueNamed(tHistory& history, const NamedJob& named) {
  tHistoryEvent job(nullptr, nullptr, named.port, QStringLiteral("A"), named.name, QStringLiteral("User"), false);
  history.QueueEvent(job);
  if (named.status == HisStatus::Pending) return;
  std::unique_ptr<tHistoryEvent> stored = history.LoadPendingEvent(job.EventId);
  stored->Status = named.status;
  if (named.status == HisStatus::Retry) stored->DefRetryCount = 0;
  history.StoreEvent(*stored);
}

// The killed program's part: it queues its jobs and dies without clean-up.
TEST(KilledProgramOnTheFolder, QueuesItsJobsAndIsKilled) {
  const QString folder = qEnvironmentVariable(kKilledFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "the child run of LeftJobsTest";
  const ScopedDataFolder data(folder);
  for (const NamedJob& job : JobsOfText(qEnvironmentVariable(kKilledJobs))) QueueNamed(TheHistory(), job);
  std::fflush(stdout);
  ::kill(::getpid(), SIGKILL);
}

class LeftJobs : public JobsFixture {
protected:
  LeftJobs() { AddMachine(QStringLiteral("A"), kPorts[0]); }

  // A program that queues the jobs on this data folder and is killed. This program lets go
  // of the folder first, as one program works it at a time.
  void RunKilled(const QList<NamedJob>& jobs) {
    FreeTheHistory();
    CloseMachineFile();
    TSession::Default().CloseAll();
    QProcess killed;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kKilledFolder), dir.path());
    environment.insert(QString::fromLatin1(kKilledJobs), JobsText(jobs));
    killed.setProcessEnvironment(environment);
    killed.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=KilledProgramOnTheFolder.*")});
    EXPECT_TRUE(killed.waitForFinished(60000));
    EXPECT_EQ(killed.exitStatus(), QProcess::CrashExit) << killed.readAllStandardError().toStdString();
  }
  // The next start, as the main window's first activation makes it.
  void Start() {
    FreeTheHistory();
    if (!history().GetPendingList().isEmpty()) history().FailPending();
  }
  // "History" by name: each name with the statuses it was stored with, in order.
  QMap<QString, QList<qint32>> Ended() {
    QMap<QString, QList<qint32>> ended;
    for (const auto& job : HistoryJobs()) ended[job->ScriptId].append(job->Status);
    return ended;
  }
  static QStringList PendingRecords() {
    QStringList ids;
    TQuery query(QString::fromLatin1(EngineConfig::kDataAlias));
    query.Exec(QStringLiteral("SELECT \"HisEvId\" FROM \"Pending\" ORDER BY \"HisEvId\""), {});
    while (query.Next()) ids << query.Value(0).toString();
    return ids;
  }
  QString DataFolder() const { return TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias)).Folder(); }
};

// Over generated runs: programs in turn queue jobs (some running, some waiting for a retry)
// and are killed, the later ones beside what the earlier left; then a program starts. The
// start fails every job left, each once and failed, leaves "Pending" empty, and the next
// job takes the first id. Each case names its seed.
TEST_F(LeftJobs, AStartFailsEveryJobTheKilledProgramsLeftOnce) {
  for (quint32 seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    QMap<QString, QList<qint32>> expected = Ended();
    const int programs = random.bounded(1, 3);
    for (int p = 0; p < programs; ++p) {
      QList<NamedJob> jobs;
      const int count = random.bounded(1, 5);
      for (int i = 0; i < count; ++i) {
        jobs.append({QStringLiteral("s%1-p%2-%3").arg(seed).arg(p).arg(i), kPorts[random.bounded(int(kPorts.size()))],
                     kStatuses[random.bounded(int(std::size(kStatuses)))]});
        expected[jobs.last().name].append(HisStatus::Failed);
      }
      RunKilled(jobs);
    }
    Start();
    EXPECT_EQ(Ended(), expected);
    EXPECT_TRUE(history().GetPendingList().isEmpty());
    EXPECT_TRUE(PendingRecords().isEmpty());
    EXPECT_EQ(Queue(QStringLiteral("A"), kPorts[0]), QStringLiteral("000001"));
    Start(); // the program stops with that job queued too
    EXPECT_EQ(Ended().value(QStringLiteral("Prompted")).size(), int(seed));
  }
}

// An earlier version's lock file of the jobs, ".jobs.lock", left in the data folder with
// every byte of it (and past its end) locked to read by another process (of another account,
// where the test may make one), as that version's program held its jobs.
class JobsLockLeftHeld : public LeftJobs, public ::testing::WithParamInterface<ForeignLock::Holder> {
protected:
  ForeignLock Held() const {
    return ForeignLock(QDir(DataFolder()).filePath(QStringLiteral(".jobs.lock")), GetParam(), ForeignLock::Lock::EveryByteToRead);
  }
};

// A job queued takes the first id free at once: the ids looked at are those of the jobs
// there are, never one for each byte held.
TEST_P(JobsLockLeftHeld, HoldsUpNoNewJob) {
  const ForeignLock held = Held();
  ASSERT_TRUE(held.Held());
  EXPECT_EQ(Queue(QStringLiteral("A"), kPorts[0]), QStringLiteral("000001"));
  EXPECT_EQ(Queue(QStringLiteral("A"), kPorts[0]), QStringLiteral("000002"));
  EXPECT_EQ(Queue(QStringLiteral("A"), kPorts[1]), QStringLiteral("000003"));
  EXPECT_EQ(PendingRecords(), QStringList({"000001", "000002", "000003"}));
}

// The start after a program stopped with its jobs queued fails them all.
TEST_P(JobsLockLeftHeld, HoldsUpNoStart) {
  Queue(QStringLiteral("A"), kPorts[0], -1, HisStatus::Active);
  Queue(QStringLiteral("A"), kPorts[1]);
  FreeTheHistory(); // the program stops with its jobs queued
  const ForeignLock held = Held();
  ASSERT_TRUE(held.Held());
  Start();
  const auto ended = HistoryJobs();
  ASSERT_EQ(ended.size(), 2u);
  for (const auto& job : ended) EXPECT_EQ(job->Status, HisStatus::Failed);
  EXPECT_TRUE(PendingRecords().isEmpty());
  EXPECT_TRUE(history().GetPendingList().isEmpty());
}

// Another process, and another account's where the test may make one.
QList<ForeignLock::Holder> OtherProcesses() {
  QList<ForeignLock::Holder> holders = ForeignLock::Holders();
  holders.removeAll(ForeignLock::Holder::OtherFile);
  return holders;
}

INSTANTIATE_TEST_SUITE_P(Holders, JobsLockLeftHeld, ::testing::ValuesIn(OtherProcesses()),
                         [](const ::testing::TestParamInfo<ForeignLock::Holder>& holder) { return ForeignLock::Name(holder.param); });

// A job of the list whose record has gone (deleted outside the program) is dropped at the
// first look, said once, and never looked for again: the port's next job runs, and each
// walk of the machine's jobs passes it by.
TEST_F(LeftJobs, AJobWhoseRecordHasGoneIsDroppedSaidOnceAndNeverAskedForAgain) {
  const QString com1 = kPorts[0];
  const struct {
    const char* name;
    std::function<void(tHistory&)> look;
  } cases[] = {
      {"the list of a queue window",
       [](tHistory& h) {
         for (const QString& id : h.GetPendingList()) h.LoadPendingEvent(id);
       }},
      {"a failed machine's walk", [](tHistory& h) { h.FailList(QStringLiteral("A")); }},
      {"a cancelled machine's walk", [](tHistory& h) { h.CancelMachine(QStringLiteral("A")); }},
      {"a deferred machine's walk", [](tHistory& h) { h.DeferMachine(QStringLiteral("A")); }},
      {"the port's next job", [](tHistory& h) { h.StartNext(QStringLiteral("Direct to COM1")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreeTheHistory();
    notices.clear();
    starter.started.clear();
    const QString gone = Queue(QStringLiteral("A"), com1);
    const QString next = Queue(QStringLiteral("A"), com1);
    TQuery(QString::fromLatin1(EngineConfig::kDataAlias)).Exec(QStringLiteral("DELETE FROM \"Pending\" WHERE \"HisEvId\" = ?"), {gone});

    c.look(history());
    EXPECT_FALSE(history().GetPendingList().contains(gone));
    EXPECT_EQ(notices, QStringList{QStringLiteral("Job %1 is no longer in the file of pending jobs: it is not run").arg(gone)});
    history().SetPortBusy(com1, false);
    history().StartNext(com1);
    history().StartNext(com1);
    for (const auto& started : starter.started) EXPECT_NE(started.pendingId, gone);
    if (history().GetPendingList().contains(next)) {
      EXPECT_TRUE(starter.Ids().contains(next)) << "the job beside it runs";
    }
    EXPECT_EQ(notices.size(), 1) << "said once";
    for (const QString& id : history().GetPendingList()) history().RemovePending(*Pending(id));
    history().SetPortBusy(com1, false);
  }
}
} // namespace
