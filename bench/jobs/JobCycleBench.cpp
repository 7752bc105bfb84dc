// Runs many jobs through the queue as polling sessions do, and prints the mean CPU time of
// the calling thread per job. Each job is queued (not timed), then timed from the port's
// start to the port's next start: the session starter copies the job and the machine as a
// session does, stores the job as a session that succeeds at once does (logon, logged on,
// polling, read again from "Pending", ended into "History", no further job of its machine),
// frees the port and starts it again. The history grows by one job a cycle.
//
// Three runs, each in a folder of its own:
// - a bare job (no action) on an otherwise empty queue;
// - the same while 128 jobs of other machines wait in "Pending" on other ports, as when
//   128 sessions start together;
// - as the second, every job (timed and waiting) carrying a report poll of a CRS 3000
//   machine, as the jobs of polling sessions do.
#include "BenchHome.h"
#include "comm/actions/tActnRpt.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "comm/jobs/tSessionStarter.h"
#include "model/MachineList.h"
#include "model/tEcr.h"
#include "model/tMachine.h"
#include "platform/engine/EngineConfig.h"
#include "platform/engine/TSession.h"
#include "store/streaming/StreamRegistry.h"
#include "store/streaming/TObjectStream.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {
using namespace HisStatus;

constexpr int kJobs = 2000;
constexpr int kWaiting = 128;

QString PortName(int line) { return QStringLiteral("Direct to COM%1").arg(line); }
QString MachineName(int line) { return QStringLiteral("Till %1").arg(line); }

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct Run {
  const char* title;
  int waiting;
  bool withAction;
};

// The calls a session makes on the queue for a job that succeeds at the first try.
class SessionLikeStarter : public tSessionStarter {
public:
  int started = 0;
  bool StartSession(const tMachine& machine, const tHistoryEvent& event) override {
    ++started;
    tHistory& history = TheHistory();
    std::unique_ptr<tHistoryEvent> job = CopyEvent(event);
    const std::unique_ptr<TObject> copy = CopyObject(&machine);
    for (const qint32 phase : {Logon, LogonSuccessful, Polling}) {
      job->Status = Active;
      job->State = phase;
      history.StoreEvent(*job);
    }
    if (std::unique_ptr<tHistoryEvent> fresh = history.LoadPendingEvent(job->PendingId)) job = std::move(fresh);
    job->Mode = QStringLiteral("History");
    job->Status = Successful;
    history.StoreEvent(*job);
    history.NextForMachine(job);
    history.SetPortBusy(event.ComPort, false);
    return true;
  }
};

void AddTill(int line, bool withEcr) {
  tMachine machine;
  machine.MachineId = MachineName(line);
  machine.CommPort = PortName(line);
  if (withEcr) machine.SetEcr(tEcr::New(ClassByName(QStringLiteral("tEcrCrs3000V0304")), &machine));
  AddMachine(machine);
}

// A job for the machine on its port; a report poll of its first report when asked for.
void QueueJob(int line, bool withAction) {
  std::unique_ptr<tActnRpt> actn;
  if (withAction) {
    const std::unique_ptr<tMachine> machine = FindMachine(MachineName(line));
    actn = tActn::New<tActnRpt>(machine.get(), machine->Ecr());
    actn->SetRpt(machine->Ecr()->Rpt(1));
  }
  tHistoryEvent job(nullptr, actn.get(), PortName(line), MachineName(line), QStringLiteral("Prompted"),
                    QStringLiteral("User"), false);
  TheHistory().QueueEvent(job);
}

// The mean CPU time of a job, in microseconds; negative when the run went wrong.
double Cycle(const QString& folder, const Run& run) {
  QDir().mkpath(folder);
  EngineConfig::SetAlias(QString::fromLatin1(EngineConfig::kDataAlias), folder);
  for (int line = 1; line <= 1 + run.waiting; ++line) AddTill(line, run.withAction);
  for (int line = 2; line <= 1 + run.waiting; ++line) QueueJob(line, run.withAction);

  SessionLikeStarter starter;
  tHistory& history = TheHistory();
  history.SetSessionStarter(&starter);
  double cpu = 0;
  for (int i = 0; i < kJobs; ++i) {
    QueueJob(1, run.withAction);
    const double start = ThreadCpuSeconds();
    history.StartNext(PortName(1));
    cpu += ThreadCpuSeconds() - start;
  }
  const bool ok = starter.started == kJobs && history.GetPendingList().size() == run.waiting &&
                  history.HistoryIds().size() == kJobs;
  FreeTheHistory();
  CloseMachineFile();
  TSession::Default().CloseAll();
  return ok ? cpu / kJobs * 1e6 : -1;
}
} // namespace

int main(int argc, char** argv) {
  BenchHome home;
  QCoreApplication app(argc, argv);
  const Run runs[] = {
      {"bare job, empty queue", 0, false},
      {"bare job, 128 others waiting", kWaiting, false},
      {"report poll, 128 others waiting", kWaiting, true},
  };
  int failed = 0;
  for (size_t i = 0; i < std::size(runs); ++i) {
    const double us = Cycle(home.FilePath(QStringLiteral("jobs%1").arg(i)), runs[i]);
    if (us < 0) ++failed;
    std::printf("job start to end, %-32s mean CPU %.1f us per job (%d jobs)%s\n", runs[i].title, us, kJobs,
                us < 0 ? "  FAILED" : "");
  }
  return failed == 0 ? 0 : 1;
}
