#include "comm/scripts/ScrptList.h"

#include "comm/scripts/ScrptForms.h"
#include "comm/scripts/tScrpt.h"
#include "comm/scripts/tScrptFile.h"
#include "model/tEcr.h"
#include "model/tMachine.h"
#include "platform/sys/Exception.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/PumpDelay.h"
#include "platform/sys/TWaitMessage.h"
#include "store/odb/OwnedObjectFile.h"
#include "store/odb/StorageGlobals.h"


namespace {
struct ScrptListState {
  std::unique_ptr<tScrptFile> file;
  QString machineId;
  TBusyFlag busy{QStringLiteral("The script file is busy")};
};

ScrptListState& State() {
  static ScrptListState state;
  return state;
}

void CloseAtExit() { CloseScrptFile(); }

const tScrpt& Current(tScrptFile& file) { return static_cast<const tScrpt&>(file.GetCurrent()); }
} // namespace

TScrptFileLock::TScrptFileLock() : lock_(State().busy) {}

TScrptFileLock::~TScrptFileLock() = default;

bool ScrptFileBusy() { return State().busy.IsSet(); }

QString ScrptMachineId() { return State().machineId; }
void SetScrptMachineId(const QString& machineId) { State().machineId = machineId; }

tScrptFile* OpenScrptFile() {
  ScrptListState& s = State();
  if (s.file) return s.file.get();
  // A first script that cannot be read keeps no other script from being read.
  s.file = OpenOwnedObjectFile<tScrptFile>(TMissingTableRule::AnyEngineError, TFirstRecordRule::MayBeUnread);
  if (s.file) OwnedObjectFile::CloseAtExit(&CloseAtExit);
  return s.file.get();
}

void CloseScrptFile() {
  ScrptListState& s = State();
  s.machineId.clear();
  if (!s.file) return;
  CloseOwnedObjectFile(s.file);
  CloseObjectDatabase();
}

namespace {
// The driver class of a stored script, read under the flag; nullptr when the script cannot
// be read (it is left as it is and not listed) or the file is gone.
const TClass* ScrptEcrClassOf(const TStoredRecord& record) {
  TScrptFileLock lock;
  tScrptFile* file = OpenScrptFile();
  if (!file) return nullptr;
  try {
    const std::unique_ptr<TObject> script = file->ObjectOf(record.object);
    return &static_cast<const tScrpt&>(*script).GetEcrClass();
  } catch (const EFileBusy&) {
    throw; // a file its actions read is held further down: the listing is not done
  } catch (const Exception&) {
    qWarning("Script %s could not be read", qUtf8Printable(record.key));
    return nullptr;
  }
}

// The file stands on the stored script with the id, read again, and that script's model
// is no longer built. One that cannot be read now is kept.
bool StillOrphan(tScrptFile& file, const QString& id) {
  try {
    return file.FindId(id) && &Current(file).GetEcrClass() == &tEcr::StaticClass();
  } catch (const EFileBusy&) {
    throw;
  } catch (const Exception&) {
    qWarning("Script %s could not be read", qUtf8Printable(id));
    return false;
  }
}
} // namespace

void ListScrpts(QStringList& list, const tEcr* driver) {
  const TWaitMessage wait{QStringLiteral("Loading Scripts...")}; // before the flag: it lets events run
  QList<TStoredRecord> records;
  {
    TScrptFileLock lock;
    tScrptFile* file = OpenScrptFile();
    if (!file) return;
    records = file->Records();
  }
  QStringList orphans;
  for (const TStoredRecord& record : records) {
    PumpMessage(); // between scripts, with the flag clear: what runs now may use the file
    const TClass* cls = ScrptEcrClassOf(record);
    if (!cls) continue;
    if (cls == &tEcr::StaticClass()) orphans << record.key;
    else if (!driver || &driver->ClassType() == cls) list << record.key;
  }
  if (orphans.isEmpty()) return;
  TScrptFileLock lock;
  tScrptFile* file = OpenScrptFile();
  if (!file) return;
  // Events ran since the records were read: a script stored under the same id meanwhile
  // is read again and kept unless it is an orphan too.
  for (const QString& id : orphans)
    if (StillOrphan(*file, id)) file->Remove();
  file->SetCurrent(nullptr);
}

QStringList StoredScrptIds() {
  TScrptFileLock lock;
  tScrptFile* file = OpenScrptFile();
  return file ? file->Ids() : QStringList();
}

std::unique_ptr<tScrpt> LoadScrpt(const QString& id, QString* readError) {
  TScrptFileLock lock;
  tScrptFile* file = OpenScrptFile();
  if (!file) return nullptr;
  std::unique_ptr<tScrpt> result;
  try {
    if (file->FindId(id)) result = CopyScrpt(Current(*file));
  } catch (const EFileBusy&) {
    file->SetCurrent(nullptr);
    throw; // the machine file its actions read is held further down
  } catch (const Exception& e) {
    qWarning("Script %s could not be read", qUtf8Printable(id));
    if (readError) *readError = e.Message();
  }
  file->SetCurrent(nullptr);
  return result;
}

void InsertScrpt(const tScrpt& script) {
  TScrptFileLock lock;
  tScrptFile* file = OpenScrptFile();
  if (!file) return;
  file->SetCurrent(&script);
  file->Insert();
  file->SetCurrent(nullptr);
}

bool UpdateScrpt(const QString& oldId, const tScrpt& script) {
  TScrptFileLock lock;
  tScrptFile* file = OpenScrptFile();
  if (!file || !file->FindId(oldId)) return false;
  file->SetCurrent(&script);
  file->Update();
  file->SetCurrent(nullptr);
  return true;
}

bool DeleteScrpt(const QString& id) {
  TScrptFileLock lock;
  tScrptFile* file = OpenScrptFile();
  if (!file || !file->FindId(id)) return false;
  file->Delete();
  file->SetCurrent(nullptr);
  return true;
}

std::unique_ptr<tScrpt> SelectScrpt(const tMachine* machine, const tEcr* driver, bool maintenanceOnly) {
  SetScrptMachineId(machine ? machine->MachineId : QString());
  {
    TScrptFileLock lock;
    if (!OpenScrptFile()) return nullptr;
  }
  ScrptListRequest request{machine, driver, maintenanceOnly, nullptr};
  if (FormRegistry::Show(request) != ScrptForms::FormOk) return nullptr;
  return std::move(request.chosen);
}
