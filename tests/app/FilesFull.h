#pragma once
// While it lives, no file the process writes may grow past a few bytes, as on a full disk:
// files are read as ever, and every write that adds to one fails, the settings file's and
// the database's alike. Given a size, no write reaches past it: a file written ahead to
// that size is written in place as ever.
#include <sys/resource.h>

class FilesFull {
public:
  explicit FilesFull(rlim_t bytes = 4);
  ~FilesFull();
  FilesFull(const FilesFull&) = delete;
  FilesFull& operator=(const FilesFull&) = delete;

private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};
