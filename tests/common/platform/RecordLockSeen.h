#pragma once
// The record locks (fcntl) a process holds on a file, as another process finds them: a
// process never sees its own, so a child of the test asks.
#include <QString>

#include <fcntl.h>
#include <sys/types.h>

struct RecordLockSeen {
  short type = F_UNLCK; // F_RDLCK or F_WRLCK where a lock stands in the way
  pid_t pid = 0;        // the process that holds it
  bool asked = false;   // false where the child could not open the file or ask
};

// What stands in the way of a write lock on the bytes from start on, as a child process
// finds it.
RecordLockSeen SeenFromAnotherProcess(const QString& path, off_t start, off_t length);
