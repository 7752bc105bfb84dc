#pragma once
// Whether a PLU Replace send is due, for each machine: renumbering the PLU memory makes
// it due (MarkDue), a PLU Replace send that the register took clears it, and a PLU send
// refuses to run meanwhile. Kept in the settings file, section "PLUReplace", one key
// "MustSendReplace:<Machine Id>" a machine, so one machine's replace never lets another
// skip its own. A machine without a key of its own follows the old single key
// "MustSendReplace" (false when missing), which a program outside any machine uses.
#include <QString>

class tEcrPrg;

namespace PluReplaceState {
// The machine a program belongs to (through its driver), or "" for none.
QString MachineOf(const tEcrPrg& program);

bool Due(const QString& machineId);
void SetDue(const QString& machineId, bool due);

bool Due(const tEcrPrg& program);
// Called by a renumbering of the PLU memory: the program's machine must be sent a PLU
// Replace before its next PLU send.
void MarkDue(const tEcrPrg& program);
void Clear(const tEcrPrg& program);
} // namespace PluReplaceState
