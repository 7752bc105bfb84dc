#include "comm/jobs/tHistory.h"

#include "comm/jobs/EJobNotStored.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/JobIds.h"
#include "comm/jobs/tHisEvFile.h"
#include "comm/jobs/tHistoryEvent.h"
#include "platform/engine/TDatabase.h"
#include "platform/sys/Exception.h"
#include "platform/sys/TBusyFlag.h"
#include "platform/sys/PumpDelay.h"
#include "platform/sys/ScopeGuard.h"
#include "store/odb/OwnedObjectFile.h"
#include "store/odb/OdbErrors.h"
#include "store/odb/StorageGlobals.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/SettingsKeys.h"
#include "store/settings/TUtRegIni.h"


namespace {
std::unique_ptr<tHistory>& Instance() {
  static std::unique_ptr<tHistory> history;
  return history;
}

void FreeAtExit() { FreeTheHistory(); }

qint32 ReadSetting(TUtRegIni& ini, const SettingsKeys::IntegerKey& key) {
  return ini.ReadInteger(QString::fromLatin1(key.Key), key.Default);
}

// The job just read, taken from the file: nothing else reads the file's current object
// after a lookup, and a fresh read has none of the fields a copy would carry over.
std::unique_ptr<tHistoryEvent> TakeEvent(tHisEvFile& file) {
  std::unique_ptr<TObject> object = file.TakeCurrent();
  return std::unique_ptr<tHistoryEvent>(static_cast<tHistoryEvent*>(object.release()));
}

template <class File>
std::unique_ptr<File> OpenJobFile() {
  // Open reads the first record: one that cannot be read is met again by its lookup.
  std::unique_ptr<File> file = OpenOwnedObjectFile<File>(TMissingTableRule::AnyEngineError, TFirstRecordRule::MayBeUnread);
  if (!file) OdbError<EOdbDatabaseNotOpened>();
  return file;
}
} // namespace

// Serialises access to "Pending" and the id list. Nothing lets events run while it is
// held; an operation that still finds it set gets EFileBusy (TBusyFlag).
class tHistory::PendingLock {
public:
  explicit PendingLock(tHistory& history) : lock_(history.pendingBusy_) {}

private:
  TBusyFlagLock lock_;
};

// Loading the pending jobs lets events run. A menu used meanwhile finds this queue, with
// every pending id already in it, rather than making a second one.
tHistory& TheHistory() {
  std::unique_ptr<tHistory>& history = Instance();
  if (!history) {
    history = std::make_unique<tHistory>();
    OwnedObjectFile::CloseAtExit(&FreeAtExit);
    const auto unmade = OnScopeFailure([&history] { history.reset(); });
    history->LoadPendingIds();
  }
  return *history;
}

bool HistoryExists() { return Instance() != nullptr; }

void FreeTheHistory() {
  std::unique_ptr<tHistory> history = std::move(Instance());
  history.reset();
  if (ObjectDatabase()) CloseObjectDatabase();
}

tHistory::tHistory() {
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(QString::fromLatin1(SettingsKeys::History::Section));
  initRetry_ = ReadSetting(*ini, SettingsKeys::History::InitRetry);
  defRetry_ = ReadSetting(*ini, SettingsKeys::History::DefRetry);
  waitTime_ = ReadSetting(*ini, SettingsKeys::History::WaitTime);
}

tHistory::~tHistory() {
  CloseOwnedObjectFile(pendingFile_);
  CloseOwnedObjectFile(historyFile_);
}

tPendingFile& tHistory::PendingFile() {
  if (!pendingFile_) pendingFile_ = OpenJobFile<tPendingFile>();
  return *pendingFile_;
}

tHistoryFile& tHistory::HistoryFile() {
  if (!historyFile_) historyFile_ = OpenJobFile<tHistoryFile>();
  return *historyFile_;
}

// Every record, in key order: the jobs the last run left (FailPending). The ids come
// straight from the key column, so that a record that cannot be read is met (and deleted)
// by its lookup, and the others still load. All ids are in the list before any event runs,
// so that a job queued meanwhile gets an id of its own.
void tHistory::LoadPendingIds() {
  PendingFile();
  {
    TQuery query(TSession::Default().Database(GetDataAlias()));
    query.Exec(QStringLiteral("SELECT \"HisEvId\" FROM \"Pending\" ORDER BY %1")
                   .arg(tHisEvFile::NumericOrder(false)),
               {});
    while (query.Next()) leftByLastRun_ << query.Value(0).toString();
  }
  for (const QString& id : leftByLastRun_) pending_.Append(id, std::make_unique<tEventOptions>());
  for (const QString& id : leftByLastRun_) {
    PumpMessage();
    if (pending_.IndexOf(id) < 0) continue; // gone meanwhile
    if (std::unique_ptr<tHistoryEvent> job = LoadPendingEvent(id)) pending_.Summarise(id, *job);
  }
}

QStringList tHistory::GetPendingList() const { return pending_.Ids(); }

qint32 tHistory::SecondsToDeferredRetry(const tHistoryEvent& job) const {
  if (job.LastTry.IsZero()) return 0;
  const qint64 elapsed = job.LastTry.ToQDateTime().secsTo(TDateTime::Now().ToQDateTime());
  return elapsed < waitTime_ ? qint32(waitTime_ - qMax<qint64>(elapsed, 0)) : 0;
}

QString tHistory::StatusText(qint32 code) { return HisStatus::StatusText(code); }

QString tHistory::NewPendingId() {
  const QString ours = pending_.LastId();
  const QString stored = PendingFile().LastId();
  return NextId(IdNumber(stored) > IdNumber(ours) ? stored : ours, 1);
}

// Each id looked at is one of the list or a record of "Pending": the walk ends past them.
void tHistory::TakeFreeId(tHistoryEvent& job, tPendingFile& file) {
  QString id = job.EventId.isEmpty() ? NewPendingId() : job.EventId;
  while (pending_.Find(id) || file.LocateId(id)) id = NextId(id, 0);
  job.EventId = id;
}

bool tHistory::Unlist(const QString& id) {
  if (pending_.IndexOf(id) < 0) return false;
  pending_.Remove(id);
  return true;
}

// Its record was deleted outside the program: it can never run.
void tHistory::DropGone(const QString& id) {
  {
    PendingLock lock(*this);
    if (!Unlist(id)) return;
  }
  Notice(QStringLiteral("Job ") + id + QStringLiteral(" is no longer in the file of pending jobs: it is not run"));
}

void tHistory::ApplyOptions(tHistoryEvent& job, const QString& id) const {
  job.PendingId = id;
  const tEventOptions* options = pending_.Find(id);
  if (!options) return;
  job.EventCallBack = options->EventCallBack;
  job.LastTry = options->LastTry;
  SetActionOptions(job.GetActn(), options->Options);
  if (options->NotStored) job.Status = HisStatus::Failed;
}

void tHistory::Notice(const QString& text) const {
  if (notice_)
    notice_(text);
  else
    qWarning("%s", qUtf8Printable(text));
}

void tHistory::QueueEvent(tHistoryEvent& job) {
  PendingLock lock(*this);
  tPendingFile& file = PendingFile();
  TakeFreeId(job, file);
  auto options = std::make_unique<tEventOptions>();
  options->EventCallBack = job.EventCallBack;
  options->Options = ActionOptions(job.GetActn());
  options->LastTry = job.LastTry;
  options->Summarise(job);
  file.SetCurrent(&job);
  file.Insert();
  file.SetCurrent(nullptr);
  job.PendingId = job.EventId;
  pending_.Append(job.EventId, std::move(options));
}

void tHistory::StoreEvent(tHistoryEvent& job) {
  try {
    if (!HisStatus::IsPendingStatus(job.Status)) return MoveToHistory(job);
    UpdatePending(job);
  } catch (const Exception& e) {
    NotStored(job, e);
  }
}

// A job the queue cannot write would be picked again and again, each time with the same
// end: it fails in memory instead, and no port or machine picks it again in this run. The
// record "Pending" still holds fails at the next start, as any job left pending does.
// A job whose read kept its polls has succeeded, and "Pending" holds that success: it stays
// a success in memory, and the next start records it so.
void tHistory::NotStored(tHistoryEvent& job, const Exception& cause) {
  QString text = QStringLiteral("Job ") + job.EventId + QStringLiteral(" could not be stored: ") + cause.Message();
  const QString id = job.PendingId.isEmpty() ? job.EventId : job.PendingId;
  const tEventOptions* options = pending_.Find(id);
  const bool kept = !job.InHistory && options && options->Kept && HisStatus::IsSuccessStatus(job.Status);
  if (!job.InHistory) {
    pending_.SetNotStored(id);
    text += kept ? QStringLiteral("\nIts read kept its polls: it has succeeded and is not run again; the next start of "
                                  "the program records it as successful.")
                 : QStringLiteral("\nIt has failed and is not run again; the next start of the program records it as "
                                  "failed.");
  }
  if (!kept) job.Status = HisStatus::Failed;
  throw EJobNotStored(text);
}

void tHistory::StoreKept(const tHistoryEvent& job) {
  if (job.InHistory) return;
  const std::unique_ptr<tHistoryEvent> kept = CopyEvent(job);
  kept->Status = HisStatus::SuccessOf(job.InitRetryCount, job.DefRetryCount);
  kept->State = HisStatus::Polling;
  PendingLock lock(*this);
  tPendingFile& file = PendingFile();
  if (!file.LocateId(job.EventId)) return;
  file.SetCurrent(kept.get());
  file.Update();
  file.SetCurrent(nullptr);
  // A keep whose commit fails has stored nothing of the success: the job stays one that
  // the machine's group operations end, defer or cancel.
  const QString id = job.EventId;
  TSession::Default().Database(GetDataAlias()).AfterCommit([this, id] {
    if (!HistoryExists() || &TheHistory() != this) return;
    if (tEventOptions* options = pending_.Find(id)) options->Kept = true;
  });
}

void tHistory::UpdatePending(tHistoryEvent& job) {
  // A job already in "History" has an id of the other sequence: it is not in "Pending".
  if (job.InHistory) return;
  PendingLock lock(*this);
  tPendingFile& file = PendingFile();
  if (!file.LocateId(job.EventId)) return;
  // A job's progress need not wait for the disk: a power failure that took it leaves the
  // job as it was before, which a restart deals with as it would have then.
  TDatabase::Unflushed unflushed(TSession::Default().Database(GetDataAlias()));
  file.SetCurrent(&job);
  file.Update();
  if (tEventOptions* options = pending_.Find(job.EventId)) options->LastTry = job.LastTry;
  pending_.Summarise(job.EventId, job);
}

void tHistory::RemovePending(const tHistoryEvent& job) {
  PendingLock lock(*this);
  Unlist(job.EventId);
  tPendingFile& file = PendingFile();
  if (file.LocateId(job.EventId)) file.Remove();
}

void tHistory::MoveToHistory(tHistoryEvent& job) {
  tHistoryFile& file = HistoryFile();
  if (job.InHistory) {
    // Stored again after it moved: its record is rewritten, and no pending job is touched.
    if (file.LocateId(job.EventId)) {
      file.SetCurrent(&job);
      file.Update();
    }
    return;
  }
  const QString pendingId = job.EventId;
  const QString keptPendingId = job.PendingId;
  const auto restore = OnScopeFailure([&] {
    job.EventId = pendingId;
    job.PendingId = keptPendingId;
  });
  PendingLock lock(*this);
  tPendingFile& pending = PendingFile();
  // Out of "Pending" and into "History" in one transaction: a crash in between would lose
  // the job, a failed insert would leave it nowhere.
  TDatabase& db = TSession::Default().Database(GetDataAlias());
  const auto move = [&] {
    if (pending.LocateId(pendingId)) pending.Remove();
    if (job.PendingId.isEmpty()) job.PendingId = pendingId;
    job.EventId = NextId(file.LastId(), 0);
    file.SetCurrent(&job);
    file.Insert();
    file.SetCurrent(nullptr);
  };
  if (db.InTransaction())
    move();
  else
    db.RunInTransaction(move);
  Unlist(pendingId);
  job.InHistory = true;
}

void tHistory::Requeue(tHistoryEvent& job) {
  const QString historyId = job.EventId;
  job.EventId = NextId(PendingFile().LastId(), 0);
  job.InHistory = false;
  QueueEvent(job);
  DeleteHistoryEvent(historyId);
}

void tHistory::DeleteHistoryEvent(const QString& id) {
  tHistoryFile& file = HistoryFile();
  if (file.LocateId(id)) file.Remove();
}

std::unique_ptr<tHistoryEvent> tHistory::LoadPendingEvent(const QString& id) {
  std::unique_ptr<tHistoryEvent> job;
  bool found = false;
  {
    PendingLock lock(*this);
    tPendingFile& file = PendingFile();
    try {
      found = file.FindId(id);
      if (found) job = TakeEvent(file);
    } catch (const Exception&) {
      // Unreadable: the record goes, and its id with it.
      DeleteUnreadable(id);
      Unlist(id);
      return nullptr;
    }
  }
  if (!found) {
    DropGone(id);
    return nullptr;
  }
  ApplyOptions(*job, id);
  return job;
}

std::unique_ptr<tHistoryEvent> tHistory::LoadHistoryEvent(const QString& id) {
  tHistoryFile& file = HistoryFile();
  try {
    if (!file.FindId(id)) return nullptr;
    std::unique_ptr<tHistoryEvent> job = TakeEvent(file);
    job->InHistory = true;
    return job;
  } catch (const Exception&) {
    qWarning("Job %s of the history could not be read", qUtf8Printable(id));
    return nullptr;
  }
}

QStringList tHistory::HistoryIds() {
  HistoryFile();
  QStringList ids;
  TQuery query(TSession::Default().Database(GetDataAlias()));
  query.Exec(QStringLiteral("SELECT \"HisEvId\" FROM \"History\" ORDER BY %1").arg(tHisEvFile::NumericOrder(false)),
             {});
  while (query.Next()) ids << query.Value(0).toString();
  return ids;
}

// By its key, past the object file, which cannot position on a record it cannot read.
void tHistory::DeleteUnreadable(const QString& id) {
  try {
    TQuery(TSession::Default().Database(GetDataAlias()))
        .Exec(QStringLiteral("DELETE FROM \"Pending\" WHERE \"HisEvId\" = ?"), {id});
  } catch (const Exception&) {
    qWarning("Job %s could not be read or deleted", qUtf8Printable(id));
  }
}

void tHistory::EndJob(tHistoryEvent& job, qint32 status) {
  job.Status = status;
  job.Mode = QStringLiteral("History");
  StoreEventOrLog(job);
  job.CallBack(JobCallback::Failure);
}

bool tHistory::StoreEventOrLog(tHistoryEvent& job) {
  try {
    StoreEvent(job);
    return true;
  } catch (const EJobNotStored& e) {
    qWarning("%s", qUtf8Printable(e.Message()));
    return false;
  }
}
