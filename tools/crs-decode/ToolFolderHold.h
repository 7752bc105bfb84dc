#pragma once
// A tool's run with --data holds its data folder (DataFolderHold.h states the rules) from
// before it reads anything or talks to a register, to the run's end.
#include <QString>
#include <cstdio>
#include <memory>

class TDataFolderHold;

// The exit status of a run refused because another program works its data folder.
inline constexpr int kFolderInUseStatus = 5;

// Takes the hold of the folder, made where missing. Where another program works it, prints
// the refusal and then what to do instead on err, each after "<tool>: ", and answers
// nullptr with refused set. A folder that cannot be made or opened is left to the run,
// which says why (nullptr, not refused).
std::unique_ptr<TDataFolderHold> HoldToolDataFolder(const QString& folder, const QString& tool, const QString& instead,
                                                    std::FILE* err, bool& refused);
