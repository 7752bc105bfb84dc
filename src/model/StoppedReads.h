#pragma once
// What reads of a program that was stopped (killed, a crash, a power cut) left in the data
// folder, taken up when a program next starts on it: the polls a read saved but never kept
// are removed (UnkeptPolls), and a read whose clear the register was not seen to take is
// named (PendingClears). Each is said in the log and in the communication log, before what
// it names ends (StartLog); what cannot be done is logged too, and the start goes on.
// What it finds is a stopped program's: one program works a data folder (DataFolderHold.h).
#include <QStringList>

namespace StoppedReads {
// The lines of what was removed and named, for a program to tell its user as well.
QStringList TakeLeftOver();
} // namespace StoppedReads
