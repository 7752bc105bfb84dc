#pragma once
// While it lives, no file the process writes may grow past a few bytes, as on a full disk:
// files are read as ever, and every write that adds to one fails, the settings file's and
// the database's alike.
#include <sys/resource.h>

class FilesFull {
public:
  FilesFull();
  ~FilesFull();
  FilesFull(const FilesFull&) = delete;
  FilesFull& operator=(const FilesFull&) = delete;

private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};
