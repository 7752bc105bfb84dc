/*
 * Keeps the "replace due" state as counters in the PLUReplace settings section. MarkDue increments
 * a per-table renumber count, Clear copies that count into the machine's replaced key, and Due
 * compares the two while still honouring the older boolean keys. Each call opens the settings file
 * afresh, so the calls share state only through the file.
 */
#include "programming/tables/plu/PluReplaceState.h"

#include "model/tEcrPrg.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

namespace {
const QString kSection = QStringLiteral("PLUReplace");
const QString kKey = QStringLiteral("MustSendReplace");

// With no machine id the old key is the shared one, so a program outside any machine reads and
// clears the shared flag.
QString OldKeyOf(const QString& machineId) { return machineId.isEmpty() ? kKey : kKey + QLatin1Char(':') + machineId; }
QString RenumberedKey(const QString& table) { return QStringLiteral("Renumbered:") + table; }
QString ReplacedKey(const QString& machineId, const QString& table) {
  return QStringLiteral("Replaced:") + table + QLatin1Char(':') + machineId;
}

// A due replace set by the keys of the earlier, per-machine rule.
bool DueByOldKeys(const TUtRegIni& ini, const QString& machineId) {
  const bool shared = ini.ReadBoolean(kKey, false);
  // The shared flag is the default for a machine's own key, so a machine that lacks its own key
  // inherits the shared value.
  return machineId.isEmpty() ? shared : ini.ReadBoolean(OldKeyOf(machineId), shared);
}
} // namespace

namespace PluReplaceState {
QString MachineOf(const tEcrPrg& program) { return program.MachineId(); }

bool Due(const QString& machineId, const QString& table) {
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(kSection);
  if (DueByOldKeys(*ini, machineId)) return true;
  // A replace is due while renumberings exceed replacements. For example, Renumbered 3 with
  // Replaced 2 is due; after Clear both are 3.
  return ini->ReadInteger(RenumberedKey(table), 0) > ini->ReadInteger(ReplacedKey(machineId, table), 0);
}

bool Due(const tEcrPrg& program) { return Due(MachineOf(program), program.LocalTableName()); }

void MarkDue(const tEcrPrg& program) {
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(kSection);
  const QString key = RenumberedKey(program.LocalTableName());
  // Using a count rather than a flag means every machine sharing the table sees the new
  // renumbering, including one that had already cleared.
  ini->WriteInteger(key, ini->ReadInteger(key, 0) + 1);
}

void TakeBackMark(const tEcrPrg& program) {
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(kSection);
  const QString key = RenumberedKey(program.LocalTableName());
  // The count never drops below zero, so an extra take-back leaves it at 0.
  if (const int32_t renumbered = ini->ReadInteger(key, 0); renumbered > 0) ini->WriteInteger(key, renumbered - 1);
}

void Clear(const tEcrPrg& program) {
  const QString machineId = MachineOf(program);
  const QString table = program.LocalTableName();
  const std::unique_ptr<TUtRegIni> ini = OpenSettingsFile(kSection);
  // Writing false to this machine's own key overrides a shared true for this machine alone; other
  // machines still read the shared key.
  if (DueByOldKeys(*ini, machineId)) ini->WriteBoolean(OldKeyOf(machineId), false);
  // Copies the current renumber count rather than incrementing, so Due stays false until the next
  // MarkDue.
  ini->WriteInteger(ReplacedKey(machineId, table), ini->ReadInteger(RenumberedKey(table), 0));
}
} // namespace PluReplaceState
