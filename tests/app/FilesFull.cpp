#include "FilesFull.h"

#include <csignal>

FilesFull::FilesFull() {
  ::getrlimit(RLIMIT_FSIZE, &saved_);
  previous_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved_;
  small.rlim_cur = 4;
  ::setrlimit(RLIMIT_FSIZE, &small);
}

FilesFull::~FilesFull() {
  ::setrlimit(RLIMIT_FSIZE, &saved_);
  std::signal(SIGXFSZ, previous_);
}
