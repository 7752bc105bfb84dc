#pragma once
// A lock file in a data folder, held with flock: the lock goes with the process however
// it ends. The programs that keep something the lock guards hold it shared; a program
// that tidies up what a stopped one left takes it alone, and only when no one holds it.
#include <QString>

class TDataFolderLock {
public:
  enum class Mode { Shared, AloneIfFree };
  // Shared waits while a program holds the lock alone. A lock that cannot be had (no
  // folder, a file that cannot be made, held by another) is not held.
  TDataFolderLock(const QString& folder, const char* fileName, Mode mode);
  ~TDataFolderLock();
  TDataFolderLock(const TDataFolderLock&) = delete;
  TDataFolderLock& operator=(const TDataFolderLock&) = delete;

  bool Held() const { return fd_ >= 0; }

private:
  int fd_ = -1;
};
