// Programs on one data folder, one at a time. A start fails every job that the programs
// before it left in "Pending" (killed, or ended with jobs queued), each once; a program that
// starts while another works the folder is refused it and fails none of that one's jobs.
// The other programs are child runs of this test program on the same folder: one that
// queues jobs and is killed, and one that starts (as the main window's first activation
// does) and ends.
#include "JobsFixture.h"
#include "PlainUser.h"
#include "PlantedLock.h"
#include "SharedFolder.h"

#include "comm/jobs/HisStatus.h"
#include "comm/jobs/JobIds.h"
#include "model/DataFolderClaims.h"
#include "model/ScopedDataFolder.h"
#include "platform/engine/DataFolderHold.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSet>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace {
const char* const kOtherFolder = "TB_JOBS_OTHER_FOLDER";
const char* const kOtherRole = "TB_JOBS_OTHER_ROLE";
const char* const kOtherJobs = "TB_JOBS_OTHER_JOBS";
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

// Queues the job under its name, at its status; its pending id.
QString QueueNamed(tHistory& history, const NamedJob& named, const QString& machine) {
  tHistoryEvent job(nullptr, nullptr, named.port, machine, named.name, QStringLiteral("User"), false);
  history.QueueEvent(job);
  if (named.status != HisStatus::Pending) {
    std::unique_ptr<tHistoryEvent> stored = history.LoadPendingEvent(job.EventId);
    stored->Status = named.status;
    if (named.status == HisStatus::Retry) stored->DefRetryCount = 0;
    history.StoreEvent(*stored);
  }
  return job.EventId;
}

// The other program's part.
TEST(OtherProgramOnTheFolder, Runs) {
  const QString folder = qEnvironmentVariable(kOtherFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "the child run of ProgramsOnOneFolderTest";
  const ScopedDataFolder data(folder);
  try {
    // As the program's start takes it, before anything else.
    const TDataFolderHold hold(TSession::Default().AliasPath(QString::fromLatin1(EngineConfig::kDataAlias)));
    tHistory& history = TheHistory();
    if (qEnvironmentVariable(kOtherRole) == QLatin1String("killed")) {
      for (const NamedJob& job : JobsOfText(qEnvironmentVariable(kOtherJobs))) QueueNamed(history, job, QStringLiteral("K"));
      std::fflush(stdout);
      ::kill(::getpid(), SIGKILL);
    }
    // A start: what it fails, by name.
    QStringList names;
    for (const QString& id : history.GetPendingList()) names << history.LoadPendingEvent(id)->ScriptId;
    history.FailPending();
    std::printf("failed:%s\n", qPrintable(names.join(QLatin1Char(','))));
  } catch (const std::exception& e) {
    std::printf("refused:%s\n", qPrintable(ExceptionMessage(e)));
  }
  std::fflush(stdout);
  FreeTheHistory();
}

class ProgramsOnOneFolder : public JobsFixture {
protected:
  // Runs the other program to its end; what it printed.
  QByteArray RunOther(const char* role, const QList<NamedJob>& jobs = {}) {
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kOtherFolder), dir.path());
    environment.insert(QString::fromLatin1(kOtherRole), QString::fromLatin1(role));
    environment.insert(QString::fromLatin1(kOtherJobs), JobsText(jobs));
    other.setProcessEnvironment(environment);
    other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=OtherProgramOnTheFolder.Runs")});
    EXPECT_TRUE(other.waitForFinished(60000));
    const QByteArray errors = other.readAllStandardError();
    EXPECT_EQ(other.exitStatus(), QByteArray(role) == "killed" ? QProcess::CrashExit : QProcess::NormalExit) << errors.toStdString();
    return other.readAllStandardOutput();
  }
  // The names a start failed.
  QSet<QString> Start() {
    const QByteArray said = RunOther("start");
    const qsizetype at = said.indexOf("failed:");
    EXPECT_GE(at, 0) << said.toStdString();
    const QString names = QString::fromLatin1(said.mid(at + 7, said.indexOf('\n', at) - at - 7));
    const QStringList list = names.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return QSet<QString>(list.begin(), list.end());
  }
  // "History" by name, as written by every program: each name with the statuses it was
  // stored with, in order.
  QMap<QString, QList<qint32>> Ended() {
    QMap<QString, QList<qint32>> ended;
    for (const QString& id : history().HistoryIds())
      if (const std::unique_ptr<tHistoryEvent> job = history().LoadHistoryEvent(id)) ended[job->ScriptId].append(job->Status);
    return ended;
  }
  static QList<NamedJob> RandomJobs(QRandomGenerator& random, const QString& prefix, int most) {
    QList<NamedJob> jobs;
    const int count = random.bounded(1, most + 1);
    for (int i = 0; i < count; ++i)
      jobs.append({prefix + QString::number(i), kPorts[random.bounded(int(kPorts.size()))],
                   kStatuses[random.bounded(int(std::size(kStatuses)))]});
    return jobs;
  }
};

// Over generated runs: this program queues jobs (some started, some waiting for a retry); a
// program starting meanwhile is refused and fails none of them; then this program stops,
// some other programs queue jobs in turn and are killed, and a program starts. The start
// fails exactly the jobs left, this program's and the killed ones', each once, and the next
// start finds none. Each case names its seed.
TEST_F(ProgramsOnOneFolder, AStartFailsExactlyTheJobsTheProgramsBeforeItLeft) {
  AddMachine(QStringLiteral("A"), kPorts[0]);
  for (quint32 seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    const QString prefix = QStringLiteral("s%1-").arg(seed);
    const QList<NamedJob> ours = RandomJobs(random, prefix + QStringLiteral("ours"), 4);
    QStringList ourIds;
    for (const NamedJob& job : ours) ourIds << QueueNamed(history(), job, QStringLiteral("A"));

    const QByteArray refused = RunOther("start");
    EXPECT_TRUE(refused.contains("refused:The data folder ") && refused.contains(" is in use by ")) << refused.toStdString();
    EXPECT_EQ(history().GetPendingList(), ourIds) << "a program refused the folder fails none of this one's jobs";
    const QMap<QString, QList<qint32>> none = Ended();
    for (const NamedJob& job : ours) EXPECT_FALSE(none.contains(job.name)) << job.name.toStdString();

    QSet<QString> left;
    for (const NamedJob& job : ours) left << job.name;
    FreeTheHistory(); // this program stops with its jobs queued
    CloseMachineFile();
    TSession::Default().CloseAll();
    const int killed = random.bounded(3);
    for (int k = 0; k < killed; ++k) {
      const QList<NamedJob> theirs = RandomJobs(random, prefix + QStringLiteral("killed%1-").arg(k), 3);
      RunOther("killed", theirs);
      for (const NamedJob& job : theirs) left << job.name;
    }

    ASSERT_EQ(Start(), left);
    const QMap<QString, QList<qint32>> ended = Ended();
    for (const QString& name : left) EXPECT_EQ(ended.value(name), QList<qint32>{HisStatus::Failed}) << name.toStdString();
    EXPECT_TRUE(history().GetPendingList().isEmpty());
    FreeTheHistory();
    TSession::Default().CloseAll();
    EXPECT_EQ(Start(), QSet<QString>()) << "nothing is left";
  }
}

// A job of the list whose record has gone (another program ended it: one of an earlier
// version, or a start that could not tell) is dropped at the first look, said once, and
// never looked for again: the port's next job runs, and each walk of the machine's jobs
// passes it by.
TEST_F(ProgramsOnOneFolder, AJobWhoseRecordHasGoneIsDroppedSaidOnceAndNeverAskedForAgain) {
  const QString com1 = kPorts[0];
  AddMachine(QStringLiteral("A"), com1);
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
    EXPECT_EQ(notices, QStringList{QStringLiteral("Job %1 is no longer in the file of pending jobs (another program has "
                                                  "ended it): it is not run").arg(gone)});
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

// What another account left at the name of the jobs' lock file stops no queueing and no
// start: where the lock file can serve (another account's file this user may write or only
// read, a FIFO, a link made a lock file anew) this program's queued job is refused to a
// program starting meanwhile, and the start after this program stopped fails the job it
// left; where it cannot (a folder, a file this user may not open) the jobs go unguarded and
// the start fails none, each start saying why once. Jobs are queued either way, and
// nothing is written through a link.
class JobsLockLeftThere : public ProgramsOnOneFolder, public ::testing::WithParamInterface<PlantedLock::Kind> {};

TEST_P(JobsLockLeftThere, StopsNoQueueingAndNoStart) {
  AddMachine(QStringLiteral("A"), kPorts[0]);
  const QString folder = TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias)).Folder();
  const PlantedLock planted(folder, ".jobs.lock", GetParam());
  const ScopedPlainUser plain;
  ASSERT_TRUE(plain.Plain());
  const CapturedLog log;
  const QString left = Queue(QStringLiteral("A"), kPorts[0]);
  {
    TDataFolderClaims starting(folder, ".jobs.lock"); // a program starting meanwhile
    EXPECT_EQ(starting.Claim(IdNumber(left)),
              planted.Serves() ? TDataFolderClaims::TClaim::HeldElsewhere : TDataFolderClaims::TClaim::Unguarded);
  }
  FreeTheHistory(); // the program stops with its job queued
  history().FailPending(); // the next start
  const std::unique_ptr<tHistoryEvent> stays = Pending(left);
  EXPECT_EQ(stays != nullptr, !planted.Serves());
  const auto ended = HistoryJobs();
  ASSERT_EQ(ended.size(), planted.Serves() ? 1u : 0u);
  if (planted.Serves()) {
    EXPECT_EQ(ended[0]->Status, HisStatus::Failed);
  }
  const QString queued = Queue(QStringLiteral("A"), kPorts[0]);
  EXPECT_EQ(history().GetPendingList(), QStringList{queued});

  const QString unguarded = QStringLiteral("The jobs a stopped program left queued are not ended, and this program's jobs go "
                                           "unguarded (a program starting on the data folder meanwhile may end them): ") +
                            planted.Problem();
  EXPECT_EQ(log.Text(), planted.Serves() ? QString() : QStringList({unguarded, unguarded}).join(QLatin1Char('\n')));
  EXPECT_TRUE(planted.AsLeft());
}

INSTANTIATE_TEST_SUITE_P(Planted, JobsLockLeftThere, ::testing::ValuesIn(PlantedLock::Kinds()), &PlantedLock::CaseName);
} // namespace
