#include "programming/tables/plu/PluReplaceState.h"

#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "model/tMachine.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

namespace {
const QString kSection = QStringLiteral("PLUReplace");
const QString kKey = QStringLiteral("MustSendReplace");

QString KeyOf(const QString& machineId) { return machineId.isEmpty() ? kKey : kKey + QLatin1Char(':') + machineId; }
} // namespace

namespace PluReplaceState {
QString MachineOf(const tEcrPrg& program) {
  const auto* driver = dynamic_cast<const tEcr*>(program.Owner());
  const auto* machine = driver ? dynamic_cast<const tMachine*>(driver->Owner()) : nullptr;
  return machine ? machine->MachineId : QString();
}

bool Due(const QString& machineId) {
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(kSection);
  const bool shared = ini->ReadBoolean(kKey, false);
  const QString own = KeyOf(machineId);
  // A machine without a key of its own follows the shared key.
  if (machineId.isEmpty() || ini->ReadString(own, QString()).isEmpty()) return shared;
  return ini->ReadBoolean(own, shared);
}

void SetDue(const QString& machineId, bool due) { OpenSettingsFile(kSection)->WriteBoolean(KeyOf(machineId), due); }

bool Due(const tEcrPrg& program) { return Due(MachineOf(program)); }
void MarkDue(const tEcrPrg& program) { SetDue(MachineOf(program), true); }
void Clear(const tEcrPrg& program) { SetDue(MachineOf(program), false); }
} // namespace PluReplaceState
