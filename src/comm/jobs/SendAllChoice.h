#pragma once
// What "Send All" sends, settled before any job is queued: a program its register may not
// be sent (its driver's SendRefusal, a memory allocation of another register say) stays
// out, with its reason; a program whose tables hold only the rows they were made with
// (never received, imported or edited: zero rates, "000000000000" texts, key numbers as
// names) goes only when the user says so. One question names them all; without a user at
// the screen it takes its default, leaving the made-up tables out, and is logged.
#include <QStringList>

class tMachine;

namespace SendAllChoice {
// The names, out of the machine's programs to send all (in their order), that are sent.
QStringList Chosen(const tMachine& machine, const QStringList& names);
} // namespace SendAllChoice
