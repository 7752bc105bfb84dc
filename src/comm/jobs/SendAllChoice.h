#pragma once
// What "Send All" sends, settled before any job is queued: a program its register may not
// be sent (its driver's SendRefusal, a memory allocation of another register say) stays
// out, with its reason; a program whose tables hold only the rows they were made with
// (never received, imported or edited, OwnRowsNote: zero rates, "000000000000" texts, key
// numbers as names) goes only when the user says so. One question names them all, and
// offers Yes (send them as well), No (leave them out) and Cancel (send nothing); without a
// user at the screen it takes its default, leaving the made-up tables out. What is left
// out, and why, is kept for the machine's next session to write into its log.
#include <QStringList>
#include <optional>

class tMachine;

namespace SendAllChoice {
// The names, out of the machine's programs to send all (in their order), that are sent;
// nothing when the user called the Send All off.
std::optional<QStringList> Chosen(const tMachine& machine, const QStringList& names);
// What the Send All chosen for the machine leaves out, as lines for its session's log (none:
// it leaves nothing out).
void KeepLeftOut(const QString& machineId, const QStringList& lines);
// The lines kept for the machine; given once, a second call gives none.
QStringList TakeLeftOut(const QString& machineId);
} // namespace SendAllChoice
