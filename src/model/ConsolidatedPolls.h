#pragma once
// A consolidated poll: a row of AllPolls marked by "Misc Info 3" = -1, with its report rows,
// that a consolidation writes for its preview and export and removes again. It is no poll
// of any register: nothing may count it in. A program stopped meanwhile (killed, or a
// crash) leaves it behind, and the next start removes it: one program works a data folder
// at a time (DataFolderHold.h), so every consolidated poll a start finds is one a stopped
// program left.
namespace ConsolidatedPolls {
// "Misc Info 3" of a consolidated poll.
inline constexpr int kMark = -1;

// At start: removes every consolidated poll of the data folder, each with its report rows
// and a line in the log; how many it removed.
int RemoveLeftOver();
} // namespace ConsolidatedPolls
