// The clear of a report read, from the keep before its command to its end. The polls are
// kept and the clear recorded as pending in one transaction, so that a program stopped
// before the clear's end leaves a record the next start names; the end of the clear,
// taken or not, ends the record, and one the register did not take is said in a line: the
// read stays successful, but the register still holds the report's totals.
#include "comm/crs/TdmCommCrs.h"

#include "model/PendingClears.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "platform/sys/Exception.h"

PendingClears::TRead TdmCommCrs::ClearedRead() const {
  return {Machine ? Machine->MachineId : QString(), Rpt->GetRptName(), savedIds_};
}

// Before each sending of the clear command: the first keeps and records, a retry finds
// nothing more to keep. A keep that failed has recorded nothing: the read fails and
// removes what it saved, so nothing stays to be told of.
bool TdmCommCrs::KeepBeforeClear() {
  if (KeepSaved(pendingClear_.get())) return true;
  pendingClear_.reset();
  return false;
}

void TdmCommCrs::ClearEnded(bool taken) {
  if (!pendingClear_) return;
  const std::unique_ptr<PendingClears::TPending> clear = std::move(pendingClear_);
  // A clear that never went out certainly left the report on the register.
  if (!taken) AddStatusLine(PendingClears::NotClearedLine(clear->Read(), clearRefused_ || !clearSent_), false);
  try {
    clear->End();
  } catch (const Exception& e) {
    AddStatusLine(e.Message(), false); // the record stays, and the next start names the read
  }
}
