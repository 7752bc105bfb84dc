#include "schedule/SchedList.h"

#include "comm/scripts/ScrptList.h"
#include "model/MachineList.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/TWaitMessage.h"
#include "reports/engine/RptDateTimeText.h"
#include "schedule/ScheduleForms.h"
#include "schedule/SchedulePlan.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedFile.h"
#include "schedule/tSchedule.h"
#include "store/odb/OwnedObjectFile.h"
#include "store/odb/StorageGlobals.h"

#include <QDebug>
#include <QSet>

#include <utility>

namespace {
struct SchedListState {
  std::unique_ptr<tSchedFile> file;
  TBusyFlag busy{QStringLiteral("The schedule file is busy")};
  QStringList repairs; // not yet told
};

SchedListState& SchedState() {
  static SchedListState state;
  return state;
}

void SchedCloseAtExit() { CloseSchedFile(); }

// Holds the busy flag for a scope; never waits (see the header).
class TSchedFileLock {
public:
  TSchedFileLock() : lock_(SchedState().busy) {}

private:
  TBusyFlagLock lock_;
};

// The stored ids as a set, for a look-up an event.
QSet<QString> SchedIdSet(const QStringList& ids) { return QSet<QString>(ids.begin(), ids.end()); }

// Why the event goes, or empty when it stays: only a machine or script no longer stored.
QString SchedGoneReason(const tSchEvent& event, const QSet<QString>& machines, const QSet<QString>& scripts) {
  if (event.MachineId().isEmpty()) return QStringLiteral("it names no machine");
  if (!machines.contains(event.MachineId())) return QStringLiteral("machine %1 is no longer stored").arg(event.MachineId());
  if (!scripts.contains(event.ScriptId())) return QStringLiteral("script %1 is no longer stored").arg(event.ScriptId());
  return {};
}

// Removes the events whose machine or script is gone; what went, one text an event.
QStringList SchedRepairEvents(tSchedule& schedule, const QSet<QString>& machines, const QSet<QString>& scripts) {
  QStringList removed;
  bool anyGone = false;
  for (int i = 1; i <= schedule.EventCount() && !anyGone; ++i)
    anyGone = !SchedGoneReason(*schedule.Event(i), machines, scripts).isEmpty();
  if (!anyGone) return removed;
  schedule.KeepEvents([&](const tSchEvent& event) {
    const QString why = SchedGoneReason(event, machines, scripts);
    if (!why.isEmpty())
      removed << QStringLiteral("%1 / %2 at %3 (%4)")
                     .arg(event.MachineId(), event.ScriptId(), RptDateTimeText::ShownTime(event.GetTime().Time()), why);
    return why.isEmpty();
  });
  return removed;
}

// The stored schedule read from its record (nullptr when no record has the id); a record
// that cannot be read raises the stream's error.
std::unique_ptr<tSchedule> SchedReadStored(tSchedFile& file, const QString& id) {
  if (!file.FindId(id)) return nullptr;
  return std::unique_ptr<tSchedule>(static_cast<tSchedule*>(file.TakeCurrent().release()));
}

// The schedule a record's stored bytes hold; raises the stream's error when they cannot be read.
std::unique_ptr<tSchedule> SchedOfRecord(tSchedFile& file, const TStoredRecord& record) {
  return std::unique_ptr<tSchedule>(static_cast<tSchedule*>(file.ObjectOf(record.object).release()));
}

// The ids of the stored machines and scripts; false, and nothing to repair by, when either
// file cannot be read (a busy file passes on: the listing is tried again).
bool SchedStoredIds(const TSchedLookups& lookups, QSet<QString>& machines, QSet<QString>& scripts) {
  try {
    machines = SchedIdSet(lookups.machineIds());
    scripts = SchedIdSet(lookups.scriptIds());
    return true;
  } catch (const EFileBusy&) {
    throw;
  } catch (const Exception& e) {
    qWarning("The schedules are not repaired: the stored machines and scripts cannot be listed: %s",
             qUtf8Printable(e.Message()));
    return false;
  }
}

void SchedNoteRepair(const QString& text) {
  qWarning("%s", qUtf8Printable(text));
  SchedState().repairs << text;
}

// Stores what the repair left of a listed schedule: deleted when no event is left (false),
// rewritten when events went.
bool SchedStoreRepaired(tSchedFile& file, const QString& id, const tSchedule& schedule, const QStringList& removed) {
  if (removed.isEmpty() && schedule.EventCount() > 0) return true;
  if (!file.LocateId(id)) return false;
  if (schedule.EventCount() == 0) {
    file.Remove(); // reads no other record: a damaged neighbour stops nothing
    SchedNoteRepair(QStringLiteral("Schedule %1 was deleted: it had no event left%2")
                        .arg(id, removed.isEmpty() ? QString()
                                                   : QStringLiteral(" (removed: ") + removed.join(QStringLiteral("; ")) +
                                                         QLatin1Char(')')));
    return false;
  }
  file.SetCurrent(&schedule);
  file.Update();
  SchedNoteRepair(QStringLiteral("Schedule %1: removed %2").arg(id, removed.join(QStringLiteral("; "))));
  return true;
}
} // namespace

bool SchedFileBusy() { return SchedState().busy.IsSet(); }

tSchedFile* OpenSchedFile() {
  SchedListState& s = SchedState();
  if (s.file) return s.file.get();
  // A first record that cannot be read keeps no other schedule from being read.
  s.file = OpenOwnedObjectFile<tSchedFile>(TMissingTableRule::AnyEngineError, TFirstRecordRule::MayBeUnread);
  if (s.file) OwnedObjectFile::CloseAtExit(&SchedCloseAtExit);
  return s.file.get();
}

void CloseSchedFile() {
  SchedListState& s = SchedState();
  if (!s.file) return;
  CloseOwnedObjectFile(s.file);
  CloseObjectDatabase();
}

TSchedLookups TSchedLookups::Stored() { return {&StoredMachineIds, &StoredScrptIds}; }

QStringList LoadScheduleList(const TSchedLookups& lookups, QStringList* damaged) {
  QStringList list;
  const TWaitMessage wait{QStringLiteral("Loading Schedules...")}; // before the flag: it lets events run
  TSchedFileLock lock;
  tSchedFile* file = OpenSchedFile();
  if (!file) throw ESchedFileUnavailable();
  QSet<QString> machines;
  QSet<QString> scripts;
  const bool repairable = SchedStoredIds(lookups, machines, scripts);
  QSet<QString> listed; // case folded: ids are unique without regard to case
  for (const TStoredRecord& record : file->Records()) {
    const QString& id = record.key;
    if (listed.contains(id.toCaseFolded())) continue;
    std::unique_ptr<tSchedule> schedule;
    try {
      schedule = SchedOfRecord(*file, record);
    } catch (const Exception& e) {
      qWarning("Schedule %s could not be read: %s", qUtf8Printable(id), qUtf8Printable(e.Message()));
      if (damaged) *damaged << id;
      listed << id.toCaseFolded();
      list << id; // left as it is, to be deleted from the Schedule List
      continue;
    }
    const QStringList removed = repairable ? SchedRepairEvents(*schedule, machines, scripts) : QStringList();
    if (!SchedStoreRepaired(*file, id, *schedule, removed)) continue;
    listed << id.toCaseFolded();
    list << id;
  }
  file->SetCurrent(nullptr);
  return list;
}

QStringList TakeScheduleRepairs() { return std::exchange(SchedState().repairs, {}); }

std::vector<std::unique_ptr<tSchedule>> ReadStoredSchedules() {
  std::vector<std::unique_ptr<tSchedule>> schedules;
  TSchedFileLock lock;
  tSchedFile* file = OpenSchedFile();
  if (!file) return schedules;
  for (const TStoredRecord& record : file->Records()) {
    try {
      if (std::unique_ptr<tSchedule> schedule = SchedOfRecord(*file, record)) schedules.push_back(std::move(schedule));
    } catch (const Exception& e) {
      qWarning("Schedule %s could not be read: %s", qUtf8Printable(record.key), qUtf8Printable(e.Message()));
    }
  }
  return schedules;
}

QStringList StoredScheduleIds() {
  TSchedFileLock lock;
  tSchedFile* file = OpenSchedFile();
  return file ? file->Ids() : QStringList();
}

std::unique_ptr<tSchedule> LoadSchedule(const QString& id, QString* readError) {
  TSchedFileLock lock;
  tSchedFile* file = OpenSchedFile();
  if (!file) return nullptr;
  std::unique_ptr<tSchedule> result;
  try {
    result = SchedReadStored(*file, id);
  } catch (const Exception& e) {
    qWarning("Schedule %s could not be read: %s", qUtf8Printable(id), qUtf8Printable(e.Message()));
    if (readError) *readError = e.Message();
  }
  file->SetCurrent(nullptr);
  return result;
}

void InsertSchedule(const tSchedule& schedule) {
  TSchedFileLock lock;
  tSchedFile* file = OpenSchedFile();
  if (!file) return;
  file->SetCurrent(&schedule);
  file->Insert();
  file->SetCurrent(nullptr);
  SchedulePlanChanged();
}

bool UpdateSchedule(const QString& oldId, const tSchedule& schedule) {
  TSchedFileLock lock;
  tSchedFile* file = OpenSchedFile();
  if (!file || !file->LocateId(oldId)) return false;
  file->SetCurrent(&schedule);
  file->Update();
  file->SetCurrent(nullptr);
  if (schedule.ScheduleId != oldId) SchedulePlanRenamed(oldId, schedule.ScheduleId);
  else SchedulePlanChanged();
  return true;
}

bool DeleteSchedule(const QString& id) {
  TSchedFileLock lock;
  tSchedFile* file = OpenSchedFile();
  if (!file || !file->LocateId(id)) return false;
  file->Remove();
  SchedulePlanChanged();
  return true;
}

std::unique_ptr<tSchedule> SelectSchedule(int mode) {
  {
    TSchedFileLock lock;
    if (!OpenSchedFile()) return nullptr;
  }
  ScheduleListRequest request;
  request.mode = mode;
  FormRegistry::Show(request);
  return mode == 0 ? std::move(request.chosen) : nullptr;
}
