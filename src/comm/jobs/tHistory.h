#pragma once
// The job queue: the queued jobs in the object file "Pending" (with, in memory, their ids
// in queue order, each with its tEventOptions), the ended ones in "History", the retry
// settings, and the port list with one busy flag per port, so that one session at a time
// runs on a port. It picks a port's next job and hands it to the installed session
// starter, moves jobs between the files, applies the group operations a session needs
// when a machine fails or is cancelled, and offers the menu operations that make jobs.
//
// One instance (TheHistory), on the GUI thread. Access to "Pending" and the id list is
// serialised by a busy flag; the walks of many jobs let events run between jobs only,
// never while they hold the flag.
//
// One program works a data folder at a time (DataFolderHold.h): every job a start finds in
// "Pending" is one a stopped program left.
#include "comm/jobs/tEventOptions.h"
#include "comm/jobs/tHisMaint.h"
#include "comm/jobs/tPendingList.h"
#include "platform/sys/TBusyFlag.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class Exception;
class tHistoryEvent;
class tHistoryFile;
class tMachine;
class tActn;
class tPendingFile;
class tSessionStarter;

class tHistory {
public:
  // Reads the settings; TheHistory then loads the pending ids (in key order).
  tHistory();
  ~tHistory();
  tHistory(const tHistory&) = delete;
  tHistory& operator=(const tHistory&) = delete;

  qint32 GetInitRetry() const { return initRetry_; }
  qint32 GetDefRetry() const { return defRetry_; }
  qint32 GetWaitTime() const { return waitTime_; }
  void SetInitRetry(qint32 value) { initRetry_ = value; }
  void SetDefRetry(qint32 value) { defRetry_ = value; }
  void SetWaitTime(qint32 value) { waitTime_ = value; }
  // How many seconds a deferred job must still wait before its line is opened: WaitTime
  // less the whole seconds since its LastTry, 0 when that has passed (or it never tried).
  qint32 SecondsToDeferredRetry(const tHistoryEvent& job) const;
  // The pending ids in queue order.
  QStringList GetPendingList() const;
  static QString StatusText(qint32 code);

  // Who runs the jobs (not owned; nullptr: nobody, a port's next job then stays queued).
  void SetSessionStarter(tSessionStarter* starter) { starter_ = starter; }
  // Where the queue's messages go (a machine that no longer exists, a job whose action
  // could not be stored); the log by default. The program shows them without waiting for
  // the user: the queue goes on meanwhile, also when no one is there.
  void SetNoticeSink(std::function<void(const QString&)> sink) { notice_ = std::move(sink); }
  void Notice(const QString& text) const;

  // The id of a new job: the last pending id + 1 (of the list, or of "Pending" where a job
  // whose end could not be written left a higher one), "000001" when none.
  QString NewPendingId();

  // Appends the job to the queue and stores it in "Pending": under its id, or the next id
  // after it that neither the list nor "Pending" holds.
  void QueueEvent(tHistoryEvent& job);
  // Rewrites a pending job (Pending, Active or Retry) in "Pending" (a job no longer there
  // is not written) or moves any other to "History". A job that cannot be written raises
  // EJobNotStored: it is Failed in memory and is not picked again in this run; one whose
  // read kept its polls (StoreKept) keeps its success.
  void StoreEvent(tHistoryEvent& job);
  // The job's read has kept its polls: the job has succeeded, whatever ends its session
  // now. Its success (Successful, or SuccessWithRetry after a retry) is written to its
  // record in "Pending", in the transaction of the keep, which the caller runs, so that a
  // start that finds the record there (the job's end could not be stored, or the program
  // stopped) records the success. The job in memory goes on as it was: its session ends it.
  // Once the keep has committed, and not before, the machine's group operations leave the
  // job to its session.
  void StoreKept(const tHistoryEvent& job);
  void RemovePending(const tHistoryEvent& job);
  // Leaves "Pending" and enters "History" under the next history id ("000000" first),
  // which the job carries afterwards; its PendingId keeps the id it had.
  void MoveToHistory(tHistoryEvent& job);
  // A finished job stored in "History" back into the queue under a new pending id.
  void Requeue(tHistoryEvent& job);
  void DeleteHistoryEvent(const QString& id);
  // A copy of a pending job with its in-memory options, or nullptr. A record that cannot be
  // read is deleted. A job of the list whose record has gone (deleted outside the program)
  // leaves the list and is never asked for again; the queue's messages say so.
  std::unique_ptr<tHistoryEvent> LoadPendingEvent(const QString& id);
  // A copy of an ended job, or nullptr (also for a record that cannot be read).
  std::unique_ptr<tHistoryEvent> LoadHistoryEvent(const QString& id);
  // The ids in "History", in the order they were given.
  QStringList HistoryIds();

  // Starts the port's next job unless the port is busy: fresh jobs first, then by deferral
  // level up to DefRetry, in queue order within a level. A job whose machine no longer
  // exists is failed into "History" and the scan goes on.
  void StartNext(const QString& port);
  // StartNext for every port with jobs waiting: those queued while no session starter was
  // installed (a menu used while start-up loaded the jobs of the last run).
  void StartWaitingPorts();
  // Replaces the session's job by the next pending job of its machine on its port.
  bool NextForMachine(std::unique_ptr<tHistoryEvent>& job);
  // The machine's other pending jobs (not the Active one): cancelled, failed, or counted
  // one retry (deferred or failed when none is left). Each ended job gets callback 4.
  // CancelMachine answers how many jobs it cancelled.
  int CancelMachine(const QString& machineId);
  void FailList(const QString& machineId);
  void DeferMachine(const QString& machineId);
  // At start: every job left in "Pending" by the last run (running, waiting or waiting for
  // a retry) fails into "History", keeping the phase it had reached; one whose read had
  // kept its polls enters it as the success stored with the keep. A job queued in this
  // run, also while those were being loaded, is not one of them. One whose end cannot be
  // written stays in "Pending", is not run, and is ended so at a later start.
  void FailPending();
  // After a successful single job: offers the next target of the same kind and makes it
  // the session's job. False when the user declines or the action has no follow-up.
  bool FollowUp(std::unique_ptr<tHistoryEvent>& job, const tMachine& machine);

  // The menu operations: each asks for a machine and its work, queues the jobs and starts
  // the machine's port.
  void QueuePrompted();
  void QueueSendAPrg();
  void QueueSaveAPrg();
  void QueueSendPrgs();
  void QueueSavePrgs();
  void QueueSendAll();
  void QueueSaveAll();

  // The port list.
  bool IsPortBusy(const QString& name) const;
  void SetPortBusy(const QString& name, bool busy);
  void SetPortEvent(const QString& name, const QString& id);
  QString PortEvent(const QString& name) const;
  int PortIndex(const QString& name) const;
  void ShowQueue(const QString& name);
  void QueueWindowClosed(const QString& name);

  tPendingFile& PendingFile();
  tHistoryFile& HistoryFile();

private:
  friend tHistory& TheHistory();
  class PendingLock;
  enum class Walk { Cancel, Fail };

  void LoadPendingIds();
  void ApplyOptions(tHistoryEvent& job, const QString& id) const;
  // The port's next job by the level scan, loaded; nullptr when none.
  std::unique_ptr<tHistoryEvent> PickNext(const QString& port);
  void UpdatePending(tHistoryEvent& job);
  [[noreturn]] void NotStored(tHistoryEvent& job, const Exception& cause);
  // StoreEvent for a job that no session runs: one that cannot be written is logged.
  bool StoreEventOrLog(tHistoryEvent& job);
  // The job ends with the status, stored, and its callback is told of a failure.
  void EndJob(tHistoryEvent& job, qint32 status);
  void DeleteUnreadable(const QString& id);
  // The new job's id, or the next one free (see QueueEvent), as the job's EventId.
  void TakeFreeId(tHistoryEvent& job, tPendingFile& file);
  // Takes the job off the list. Whether it was listed.
  bool Unlist(const QString& id);
  // A job of the list whose record has gone.
  void DropGone(const QString& id);
  // How many jobs it ended.
  int WalkMachine(const QString& machineId, Walk walk);
  void QueueMenuJob(const tMachine& machine, const tActn& actn, const QString& name);
  // mode: a tEcr::PrgMode.
  void QueueAPrg(int mode, const QString& name);
  void QueuePrgs(int mode, const QString& name);
  void QueueAll(int mode, const QString& name);
  tHisMaint* Port(const QString& name) const;
  tHisMaint& EnsurePort(const QString& name);
  void DropPortIfIdle(const QString& name);

  tPendingList pending_;
  QStringList leftByLastRun_; // the ids loaded at the start, until FailPending
  std::vector<std::unique_ptr<tHisMaint>> ports_;
  qint32 initRetry_ = 1;
  qint32 defRetry_ = 1;
  qint32 waitTime_ = 30;
  tSessionStarter* starter_ = nullptr;
  std::function<void(const QString&)> notice_;
  TBusyFlag pendingBusy_{QStringLiteral("The file of pending jobs is busy")};
  std::unique_ptr<tPendingFile> pendingFile_;
  std::unique_ptr<tHistoryFile> historyFile_;
};

// The job queue, made on first use.
tHistory& TheHistory();
bool HistoryExists();
// Frees the job queue and closes its files (at program end, and between tests).
void FreeTheHistory();
