#include "schedule/SchedList.h"

#include "comm/scripts/ScrptList.h"
#include "comm/scripts/tScrpt.h"
#include "model/MachineList.h"
#include "model/tMachine.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/TWaitMessage.h"
#include "schedule/ScheduleForms.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedFile.h"
#include "schedule/tSchedule.h"
#include "store/odb/OwnedObjectFile.h"
#include "store/odb/StorageGlobals.h"

#include <QDebug>

namespace {
struct SchedListState {
  std::unique_ptr<tSchedFile> file;
  bool busy = false;
};

SchedListState& State() {
  static SchedListState state;
  return state;
}

void CloseAtExit() { CloseSchedFile(); }

// Holds the busy flag for a scope; never waits (see the header).
class TSchedFileLock {
public:
  TSchedFileLock() {
    if (State().busy) throw ESchedFileBusy();
    State().busy = true;
  }
  ~TSchedFileLock() { State().busy = false; }
  TSchedFileLock(const TSchedFileLock&) = delete;
  TSchedFileLock& operator=(const TSchedFileLock&) = delete;
};

const tSchedule& Current(tSchedFile& file) { return static_cast<const tSchedule&>(file.GetCurrent()); }

// Removes the events whose machine or script is gone; true when any was.
bool RepairEvents(tSchedule& schedule, const TSchedLookups& lookups) {
  bool changed = false;
  schedule.KeepEvents([&](const tSchEvent& event) {
    const bool kept = !event.MachineId().isEmpty() && lookups.machineExists(event.MachineId()) &&
                      lookups.scriptExists(event.ScriptId());
    changed = changed || !kept;
    return kept;
  });
  return changed;
}
} // namespace

bool SchedFileBusy() { return State().busy; }

tSchedFile* OpenSchedFile() {
  SchedListState& s = State();
  if (s.file) return s.file.get();
  s.file = OpenOwnedObjectFile<tSchedFile>(TMissingTableRule::AnyEngineError);
  if (s.file) OwnedObjectFile::CloseAtExit(&CloseAtExit);
  return s.file.get();
}

void CloseSchedFile() {
  SchedListState& s = State();
  if (!s.file) return;
  CloseOwnedObjectFile(s.file);
  CloseObjectDatabase();
}

TSchedLookups TSchedLookups::Stored() {
  return {[](const QString& id) { return FindMachine(id) != nullptr; },
          [](const QString& id) { return LoadScrpt(id) != nullptr; }};
}

QStringList LoadScheduleList(const TSchedLookups& lookups) {
  QStringList list;
  const TWaitMessage wait{QStringLiteral("Loading Schedules...")}; // before the flag: it lets events run
  TSchedFileLock lock;
  tSchedFile* file = OpenSchedFile();
  if (!file) return list;
  for (const QString& id : file->Ids()) {
    if (list.contains(id, Qt::CaseInsensitive) || !file->FindId(id)) continue;
    std::unique_ptr<tSchedule> schedule;
    try {
      schedule = CopySchedule(Current(*file));
    } catch (const Exception& e) {
      qWarning("Schedule %s could not be read: %s", qUtf8Printable(id), qUtf8Printable(e.Message()));
      continue; // left as it is, not listed
    }
    const bool changed = RepairEvents(*schedule, lookups);
    if (schedule->EventCount() == 0) {
      file->Delete();
      continue;
    }
    if (changed) {
      file->SetCurrent(schedule.get());
      file->Update();
    }
    list << id;
  }
  file->SetCurrent(nullptr);
  return list;
}

std::unique_ptr<tSchedule> LoadSchedule(const QString& id) {
  TSchedFileLock lock;
  tSchedFile* file = OpenSchedFile();
  if (!file) return nullptr;
  std::unique_ptr<tSchedule> result;
  try {
    if (file->FindId(id)) result = CopySchedule(Current(*file));
  } catch (const Exception& e) {
    qWarning("Schedule %s could not be read: %s", qUtf8Printable(id), qUtf8Printable(e.Message()));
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
}

bool UpdateSchedule(const QString& oldId, const tSchedule& schedule) {
  TSchedFileLock lock;
  tSchedFile* file = OpenSchedFile();
  if (!file || !file->FindId(oldId)) return false;
  file->SetCurrent(&schedule);
  file->Update();
  file->SetCurrent(nullptr);
  return true;
}

bool DeleteSchedule(const QString& id) {
  TSchedFileLock lock;
  tSchedFile* file = OpenSchedFile();
  if (!file || !file->FindId(id)) return false;
  file->Delete();
  file->SetCurrent(nullptr);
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
