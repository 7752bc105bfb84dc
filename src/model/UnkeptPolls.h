#pragma once
// Polls a read has stored but not yet kept. A report read saves its reports one by one
// (Time Period and Time Keeping before their sub-reports, every report before the
// register's flag is cleared), and a read that ends before it is whole takes back what it
// saved, so that the register's report, which it still holds, is stored once at the next
// poll. A program stopped in a way it cannot handle (killed, a crash, a power cut) cannot
// take anything back: its saves stay marked in the table "UnkeptPolls" (one row a save:
// the first and last "Poll Id" and the report tables that got rows), written in the same
// transaction as the save, and the next start removes them.
//
// While a save of its is marked, a program holds the data folder's lock of unkept polls
// (shared), so that another program starting on the same data folder leaves them alone;
// the lock goes with the process however it ends.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class TDataFolderLock;
class TDatabase;

namespace UnkeptPolls {
inline constexpr char kTable[] = "UnkeptPolls";

// Held while a save of this program is marked. A lock that cannot be had (a lock file that
// cannot be made or opened) leaves the save unguarded, and the log says so: another start
// may then take it for a left one.
class TInUse {
public:
  // Waits while another program removes what was left.
  explicit TInUse(const TDatabase& db);
  ~TInUse();
  TInUse(const TInUse&) = delete;
  TInUse& operator=(const TInUse&) = delete;

private:
  std::unique_ptr<TDataFolderLock> lock_;
};

// Marks the polls first .. last of the tables as not yet kept, inside the save's own
// transaction (the table is made when missing).
void Mark(TDatabase& db, qint32 first, qint32 last, const QStringList& tables);
// The polls first .. last are no longer marked: kept, or removed with their rows.
void Unmark(TDatabase& db, qint32 first, qint32 last);

// Removes the polls of the data folder (the data alias's) that are marked and that no
// running program holds, each save with its report rows, in a transaction that also writes
// its line to the communication log (see StartLog), and with the line in the log; the
// lines, one a save removed, naming the register and the report as the polls name them. While another program holds a save of its, it removes none, and
// where the lock file cannot be opened none either, and the log says so.
QStringList RemoveLeftOver();
} // namespace UnkeptPolls
