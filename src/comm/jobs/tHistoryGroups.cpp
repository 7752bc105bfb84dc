// The job queue: what happens to a machine's other jobs when one of its jobs fails or is
// cancelled, and to the jobs left running by an earlier run of the program.
#include "comm/jobs/tHistory.h"

#include "comm/jobs/HisStatus.h"
#include "comm/jobs/JobProgress.h"
#include "comm/jobs/JobRetry.h"
#include "platform/sys/PumpDelay.h"

#include <utility>

int tHistory::WalkMachine(const QString& machineId, Walk walk) {
  const bool cancel = walk == Walk::Cancel;
  int ended = 0;
  JobProgress progress(cancel ? QStringLiteral("Cancelling History List") : QStringLiteral("Failing History List"));
  const QStringList ids = GetPendingList();
  const int count = int(ids.size());
  for (int n = 0; n < count; ++n) {
    const int index = cancel ? count - 1 - n : n;
    const tEventOptions* options = pending_.Find(ids[index]);
    if (options && options->MachineId == machineId && !options->NotStored && !options->Kept) {
      std::unique_ptr<tHistoryEvent> job = LoadPendingEvent(ids[index]);
      if (job && job->MachineId == machineId && job->Status != HisStatus::Active) {
        EndJob(*job, cancel ? HisStatus::UserCancel : HisStatus::Failed);
        ++ended;
      }
    }
    progress.Step(cancel ? (count - index - 1) * 100 / count : index * 100 / count);
    PumpMessage();
  }
  return ended;
}

int tHistory::CancelMachine(const QString& machineId) { return WalkMachine(machineId, Walk::Cancel); }

void tHistory::FailList(const QString& machineId) { WalkMachine(machineId, Walk::Fail); }

void tHistory::DeferMachine(const QString& machineId) {
  if (pending_.Empty()) return;
  JobProgress progress(QStringLiteral("History List to Retry Later"));
  const QStringList ids = GetPendingList();
  const int count = int(ids.size());
  for (int index = count - 1; index >= 0; --index) {
    const tEventOptions* options = pending_.Find(ids[index]);
    if (options && options->MachineId == machineId && !options->NotStored && !options->Kept) {
      std::unique_ptr<tHistoryEvent> job = LoadPendingEvent(ids[index]);
      if (job && job->MachineId == machineId && job->Status != HisStatus::Active) {
        if (RetryLeft(job->InitRetryCount, initRetry_)) {
          ++job->InitRetryCount;
          job->Status = HisStatus::Retry;
          if (!StoreEventOrLog(*job)) job->CallBack(JobCallback::Failure);
        } else if (RetryLeft(job->DefRetryCount, defRetry_)) {
          job->CountDeferredRetry();
          job->Status = HisStatus::Retry;
          if (!StoreEventOrLog(*job)) job->CallBack(JobCallback::Failure);
        } else {
          EndJob(*job, HisStatus::Failed);
        }
      }
    }
    progress.Step((count - index) * 100 / count);
    PumpMessage();
  }
}

// A job left by an earlier run has lost its callback and its action's print and export
// options with that run: run later, it would poll or send without them, ahead of the
// user's next job. Each keeps the phase it had reached (Pending when it never started).
// A read that had kept its polls left its success with them: that is how it ended.
void tHistory::FailPending() {
  const QStringList ids = std::exchange(leftByLastRun_, {});
  for (qsizetype i = ids.size() - 1; i >= 0; --i) {
    if (pending_.IndexOf(ids[i]) < 0) continue;
    std::unique_ptr<tHistoryEvent> job = LoadPendingEvent(ids[i]);
    if (!job) continue;
    if (!HisStatus::IsSuccessStatus(job->Status)) job->Status = HisStatus::Failed;
    else if (tEventOptions* options = pending_.Find(ids[i])) options->Kept = true;
    job->Mode = QStringLiteral("History");
    // One that cannot be written stays, for a later start.
    StoreEventOrLog(*job);
  }
}
