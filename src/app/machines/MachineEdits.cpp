/*
 * Finds a stored machine record by its id under the machine file's lock and has it rewritten with
 * an edited machine, and builds the copy of a machine that Duplicate offers as a new one.
 */
#include "app/machines/MachineEdits.h"

#include "model/MachineList.h"
#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "model/tMachine.h"
#include "model/tMachineFile.h"
#include "platform/sys/TDateTime.h"
#include "store/streaming/TObjectStream.h"

bool MachineEdits::ReplaceMachine(const QString& oldId, const tMachine& edited) {
  tMachineFile* file = nullptr;
  {
    // The lock covers only the open, the search and the choice of the current record;
    // CurrentMachine runs after it is released.
    TMachineFileLock lock;
    file = OpenMachineFile();
    if (!file || file->IsEmpty()) return false;
    file->SetIndexName(QStringLiteral("MachineId"));
    tMachine key;
    key.MachineId = oldId;
    file->SetCurrent(&key);
    // On a miss, edited never becomes current, so nothing is written.
    if (!file->Find()) return false;
    file->SetCurrent(&edited);
  }
  CurrentMachine(*file); // rewrites the found record and refreshes the cache
  return true;
}

std::unique_ptr<tMachine> MachineEdits::DuplicateOf(const tMachine& original) {
  std::unique_ptr<TObject> object = CopyObject(&original);
  std::unique_ptr<tMachine> copy(static_cast<tMachine*>(object.release()));
  copy->MachineId.clear();
  if (const tEcr* ecr = copy->Ecr()) {
    // The driver's programs are numbered from 1 to PrgCount.
    for (int i = 1; i <= ecr->PrgCount(); ++i) {
      tEcrPrg* prg = ecr->Prg(i);
      prg->SetLastSnt(TDateTime());
      prg->SetLastSvd(TDateTime());
    }
  }
  return copy;
}
