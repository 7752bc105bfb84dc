/*
 * Raises the soft limit on open descriptors and grows the descriptor table before it is needed,
 * then returns the room it got.
 */
#include "platform/sys/DescriptorRoom.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
rlim_t SoftLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  return limit.rlim_cur;
}

void RaiseSoftLimit(rlim_t wanted) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted) return;
  // For example, wanting 4096 under a hard limit of 2048 sets the soft limit to 2048.
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

// A descriptor numbered just below the room makes the kernel grow the table to hold it.
void GrowTable(int room) {
  const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (probe < 0) return;
  // F_DUPFD_CLOEXEC takes the lowest free number at or above room - 1; for a room of 4096 it asks
  // for 4095.
  const int high = ::fcntl(probe, F_DUPFD_CLOEXEC, room - 1);
  if (high >= 0) ::close(high);
  ::close(probe);
}
} // namespace

int MakeDescriptorRoom(int wanted) {
  RaiseSoftLimit(rlim_t(wanted));
  const rlim_t soft = SoftLimit();
  // Room is the smaller of the soft limit and the wanted count.
  const int room = soft == RLIM_INFINITY ? wanted : int(std::min<rlim_t>(soft, rlim_t(wanted)));
  if (room > 0) GrowTable(room);
  return room;
}
