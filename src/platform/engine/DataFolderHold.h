#pragma once
// The hold of a data folder, and the rules of sharing one.
//
// One program works a data folder at a time: the program, or crs-poll or crs-decode with
// --data. It holds the folder for as long as it runs (every database opened over a folder
// holds it as well, so no code path works a folder without the hold), and a second program
// that comes to a held folder is refused before it touches anything of it: "The data folder
// <folder> is in use by <holder>: only one program works a data folder at a time." The
// accounts of a shop that share a folder work it in turn.
//
// What a working program may therefore rely on: no other program of the system writes its
// database, its pending jobs and their history, its work and log files, its rooms and
// records, or its calendar files, and none starts meanwhile to tidy them up. Other processes
// (a shop's report tool reading the database, a backup copying the folder) may still open
// and read its files: the database's own locks and the care taken with each file stay.
// What a start may tidy up is therefore everything a stopped program left: the jobs left
// pending, the polls a read saved but never kept, the clears never seen to end, the rows of
// sessions never ended, the rooms kept on the disk.
//
// The hold is an exclusive flock of the folder itself and of the file "tillbridge.lock" in
// it, held on descriptors no child process inherits, until the last take of the process lets
// go: the system lets it go however the process ends (a stop, a crash, SIGKILL), and no close
// of another descriptor drops it. Held elsewhere is either lock held by another open file.
// The folder's own lock cannot be planted or taken away by another account; the file carries
// who holds it (program, user, process, start time and computer, as "key=value" lines) and
// holds alone where a folder cannot be locked (a network share).
//
// What another account left at the file's name stops nothing: a link there is never followed
// (it goes, what it leads to stays as it is, and the file is made anew), a FIFO is opened
// without waiting and serves as the file, another account's file this user may only read is
// locked through reading and not written. A folder there, or a file this user may not even
// read, leaves the folder's own lock to hold alone, and the log says so once.
//
// The holder is named from what the system shows holding either lock (its program, account,
// process and start time) and from the file, where the file names that same process (its
// program's full name) or where the system shows no holder (a program on another computer,
// then named with that computer); otherwise "another program".
#include "platform/engine/EDBEngineError.h"

#include <QString>
#include <sys/types.h>

// Another program holds the data folder. The message is the whole refusal.
class EDataFolderHeld : public EDBEngineError {
public:
  EDataFolderHeld(const QString& folder, const QString& holder);
  const char* ClassName() const noexcept override { return "EDataFolderHeld"; }
  const QString& Folder() const { return folder_; }
  // The holder as the refusal names it ("another program" where nothing is known).
  const QString& Holder() const { return holder_; }

private:
  QString folder_;
  QString holder_;
};

class TDataFolderHold {
public:
  static constexpr char kFileName[] = "tillbridge.lock";

  // Takes the hold of the folder for this process; a take while the process holds it
  // already is counted. Raises EDataFolderHeld where another program holds it, FileMissing
  // where there is no folder. A folder that cannot be locked at all is worked without the
  // hold, and the log says why.
  explicit TDataFolderHold(const QString& folder);
  // Lets go of this take; the locks go with the process's last.
  ~TDataFolderHold();
  TDataFolderHold(const TDataFolderHold&) = delete;
  TDataFolderHold& operator=(const TDataFolderHold&) = delete;

private:
  dev_t device_ = 0;
  ino_t inode_ = 0;
};
