// Each case runs in a child process of its own: limits, once lowered, stay lowered.
#include "platform/sys/DescriptorRoom.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
struct Case {
  const char* what;
  rlim_t soft, hard; // the limits the child starts with
  int wanted;
  rlim_t softAfter; // the soft limit MakeDescriptorRoom leaves
  int room;
};

// 0 when the child saw what the case expects, else the number of the first check missed.
int RunInChild(const Case& c) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    rlimit limit{c.soft, c.hard};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(10);
    const int room = MakeDescriptorRoom(c.wanted);
    if (room != c.room) ::_exit(1);
    ::getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur != c.softAfter || limit.rlim_max != c.hard) ::_exit(2);
    // A descriptor numbered at the top of the room can be had.
    if (::fcntl(0, F_DUPFD, room - 1) < 0) ::_exit(3);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}
} // namespace

TEST(DescriptorRoom, TheSoftLimitIsRaisedWithinTheHardOneAndNeverLowered) {
  rlimit own{};
  ::getrlimit(RLIMIT_NOFILE, &own);
  if (own.rlim_max != RLIM_INFINITY && own.rlim_max < 8192) GTEST_SKIP() << "the hard limit here is too low";
  const Case cases[] = {
      {"raised to what is wanted", 1024, 8192, 4096, 4096, 4096},
      {"raised as far as the hard limit goes", 256, 2048, 4096, 2048, 2048},
      {"a higher limit is kept", 8192, 8192, 4096, 8192, 4096},
      {"enough already", 4096, 4096, 4096, 4096, 4096},
  };
  for (const Case& c : cases) EXPECT_EQ(RunInChild(c), 0) << c.what;
}
