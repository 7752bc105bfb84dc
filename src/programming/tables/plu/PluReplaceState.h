#pragma once
// Whether a PLU Replace send is due: renumbering a PLU table (MarkDue) makes it due for
// every machine whose PLU program sends that table (its Program ID's), also machines that
// share the Program ID or come to share it later; a PLU Replace send of that table that a
// machine's register took clears it for that machine alone (Clear). A PLU send refuses to
// run meanwhile.
//
// Kept in the settings file, section "PLUReplace": "Renumbered:<table>" counts the
// renumberings of a table (its engine name, Program ID and table name), and
// "Replaced:<table>:<Machine Id>" is the count a machine's register last had replaced. The
// older keys still count: "MustSendReplace:<Machine Id>" of a machine, else the single key
// "MustSendReplace" (false when missing), which a program outside any machine also uses.
#include <QString>

class tEcrPrg;

namespace PluReplaceState {
// The machine a program belongs to (through its driver), or "" for none.
QString MachineOf(const tEcrPrg& program);

// Whether the machine's register must get a PLU Replace of the table before a PLU send.
bool Due(const QString& machineId, const QString& table);
bool Due(const tEcrPrg& program);
// Called by a renumbering of the program's PLU table.
void MarkDue(const tEcrPrg& program);
// Called when that renumbering was rolled back and changed nothing: its mark is taken
// back, so the replace is due as it was before.
void TakeBackMark(const tEcrPrg& program);
// Called when the program's register took a PLU Replace of the program's table.
void Clear(const tEcrPrg& program);
} // namespace PluReplaceState
