/*
 * Lowers the soft file-size limit while alive, ignoring SIGXFSZ so that oversized writes fail
 * instead of killing the process.
 */
#include "FilesFull.h"

#include <csignal>

FilesFull::FilesFull(rlim_t bytes) {
  ::getrlimit(RLIMIT_FSIZE, &saved_);
  previous_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved_;
  small.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &small);
}

FilesFull::~FilesFull() {
  ::setrlimit(RLIMIT_FSIZE, &saved_);
  std::signal(SIGXFSZ, previous_);
}
