#pragma once
// What the "Machine List" window does to the stored machines. Each change acts only on the
// record it found: a list that went stale (the machine was deleted meanwhile) never
// rewrites or deletes another machine's record.
#include <QString>

#include <memory>

class tMachine;

namespace MachineEdits {
// Stores the edited machine over the record stored under oldId (the edit may have renamed
// it) and refreshes the machine cache. False, and nothing written, when no record has oldId.
bool ReplaceMachine(const QString& oldId, const tMachine& edited);
// The copy Duplicate offers as a new machine: the machine with an empty id and its driver's
// programs under their Program IDs, but with every "Last Sent" and "Last Saved" stamp at
// "Never", since nothing was yet sent to the new register or read from it.
std::unique_ptr<tMachine> DuplicateOf(const tMachine& original);
} // namespace MachineEdits
