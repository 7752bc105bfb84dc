#pragma once
// A consolidated poll: a row of AllPolls marked by "Misc Info 3" = -1, with its report rows,
// that a consolidation writes for its preview and export and removes again. It is no poll
// of any register: nothing may count it in. A program stopped meanwhile (killed, or a
// crash) leaves it behind, and the next start removes it.
//
// While a consolidated poll exists its program holds the data folder's consolidation lock
// (shared), so that another program starting on the same data folder leaves it alone; the
// lock goes with the process however it ends.
#include "model/DataFolderLock.h"

#include <QString>
#include <optional>

namespace ConsolidatedPolls {
// "Misc Info 3" of a consolidated poll.
inline constexpr int kMark = -1;

// Held while this program's consolidated poll exists. A lock that cannot be had (no data
// folder, a lock file that cannot be made or opened) leaves the consolidation to go on
// unguarded; the log says so where there is a data folder.
class TInUse {
public:
  TInUse();
  ~TInUse();
  TInUse(const TInUse&) = delete;
  TInUse& operator=(const TInUse&) = delete;

private:
  std::optional<TDataFolderLock> lock_;
};

// Removes the consolidated polls of the data folder that no running program holds, each
// with its report rows and a line in the log; how many it removed. While another program
// consolidates it removes none, and where the lock file cannot be opened none either, and
// the log says so.
int RemoveLeftOver();
} // namespace ConsolidatedPolls
