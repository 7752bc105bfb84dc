#pragma once
// A lock file of a data folder held elsewhere, as another program holds it: through
// another open file of this process, by another process, or by a process of another
// account (the user nobody, its file given to that user; only root may make one). Held
// from the start until Release or the end of the scope: alone as a whole (flock), or with
// every byte of it, and past its end, locked to read (fcntl, on the open file).
#include <QList>
#include <QString>

#include <string>
#include <sys/types.h>

class ForeignLock {
public:
  enum class Holder { OtherFile, OtherProcess, OtherAccount };
  enum class Lock { WholeAlone, EveryByteToRead };
  // Every holder this test may make: another account only as root.
  static QList<Holder> Holders();
  static std::string Name(Holder holder);

  // The lock file is made where it is missing. Held() says whether it could be taken.
  ForeignLock(const QString& path, Holder holder, Lock lock = Lock::WholeAlone);
  ~ForeignLock();
  ForeignLock(const ForeignLock&) = delete;
  ForeignLock& operator=(const ForeignLock&) = delete;

  bool Held() const { return held_; }
  // Lets the lock go; the holder's process (if any) has ended when it returns.
  void Release();

private:
  void HoldInChild(const QString& path, bool otherAccount, Lock lock);

  bool held_ = false;
  int fd_ = -1;    // the other open file
  pid_t child_ = -1;
  int letGo_ = -1; // closing it lets the child go
};
