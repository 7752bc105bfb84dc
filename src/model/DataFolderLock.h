#pragma once
// A lock file in a data folder, held with flock: the lock goes with the process however
// it ends. The programs that keep something the lock guards hold it shared; a program
// that tidies up what a stopped one left takes it alone, and only when no one holds it.
//
// Every user who may write the folder may use its lock, whoever made the file: the file
// gets the folder's owner and group where the maker may give them, and may be read and
// written by owner, group and others as far as each of them may write the folder, and by
// no one else (root's first run in a shop's folder leaves a file the shop's user opens).
// A lock file of this program's user, or any when that user is root, that has other
// permissions (made by an earlier version) is given these when it is opened.
//
// What another account left at the name stops no program: a lock file of another user's
// that this user may read but not write is locked through an open to read, which is all a
// lock of the whole file needs; a FIFO serves as the lock file as a file does; a link
// (which no program of the system opens, so that none holds it) goes, never what it leads
// to, and the lock file is made anew. Only a folder at the name, or a file this user may not
// even read, leaves the lock unheld, with the reason.
#include <QString>

#include <sys/types.h>

class TDataFolderLock {
public:
  // Open: the file is opened and locked by no one, for a caller that locks parts of it.
  enum class Mode { Shared, AloneIfFree, Open };
  // Shared waits while a program holds the lock alone, as long as the timing profile's
  // "DataFolderLockWait" at most, letting events run (a start tidying up holds it for a
  // moment; a program or user that holds it longer must not hold this one up), and not at
  // all once the program is asked to stop or while a busy flag is held. A lock that cannot
  // be had (no folder, a file that cannot be made or opened, held by another) is not held.
  TDataFolderLock(const QString& folder, const char* fileName, Mode mode);
  ~TDataFolderLock();
  TDataFolderLock(const TDataFolderLock&) = delete;
  TDataFolderLock& operator=(const TDataFolderLock&) = delete;

  // Held, or opened (Open).
  bool Held() const { return fd_ >= 0; }
  // The open lock file, -1 when it is not held.
  int Descriptor() const { return fd_; }
  // Whether the lock file is open for writing too (it may be open to read alone: another
  // user's that this user may not write). A part of it can then be locked to read alone.
  bool Writable() const { return writable_; }
  // Why the lock is not held, when that is not only because another program holds it alone
  // for a moment: the lock file and the system's reason, or that another program held it
  // all the time Shared waited. Empty otherwise.
  const QString& Problem() const { return problem_; }
  // Puts the problem in the log, after the text that says what it costs; nothing without one.
  void LogProblem(const char* consequence) const;

  // The permissions of the lock file of a folder with these permissions: those the folder
  // asks for on any file made in it (SharedMode).
  static mode_t FileMode(mode_t folderMode);

private:
  int Open(const QString& folder, const char* fileName);
  int OpenAt(int folder, const char* fileName, mode_t mode);
  int MadeAnew(int folder, const char* fileName, mode_t mode, const QString& folderPath);
  int WaitFor(int fd, int how, const QString& what);

  int fd_ = -1;
  bool writable_ = false;
  QString problem_;
};
