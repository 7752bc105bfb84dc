#include "platform/sys/TStopDeadline.h"

#include "platform/sys/TimingProfile.h"

#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {
// Within five seconds of the stop the program has ended, whatever holds it.
constexpr int kDefaultStopDeadlineMs = 4500;

std::atomic<int> armFd{-1};
std::atomic<bool> deadlineArmed{false};

timespec MonotonicIn(int ms) {
  timespec at{};
  ::clock_gettime(CLOCK_MONOTONIC, &at);
  at.tv_sec += ms / 1000;
  at.tv_nsec += long(ms % 1000) * 1000000L;
  if (at.tv_nsec >= 1000000000L) {
    at.tv_nsec -= 1000000000L;
    ++at.tv_sec;
  }
  return at;
}

// A line the log cannot take at once is left out: a log that blocks (a pipe nobody reads)
// must not hold the end up as well.
void TellIfTaken(const QByteArray& line) {
  pollfd out{STDERR_FILENO, POLLOUT, 0};
  if (::poll(&out, 1, 0) == 1 && (out.revents & POLLOUT)) (void)!::write(STDERR_FILENO, line.constData(), size_t(line.size()));
}

// Touches nothing of the program's (no Qt, no statics that exit may be freeing meanwhile):
// only its own descriptor, the line made before it started, and the system's calls.
void WatchStopDeadline(int readFd, int deadlineMs, QByteArray line) {
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr); // the handler runs on the program's threads
  char byte = 0;
  ssize_t got;
  do got = ::read(readFd, &byte, 1);
  while (got < 0 && errno == EINTR);
  if (got != 1) return;
  const timespec until = MonotonicIn(deadlineMs);
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
  TellIfTaken(line);
  ::_exit(TStopDeadline::kExitCode);
}
} // namespace

void TStopDeadline::Start() {
  static bool started = false;
  if (std::exchange(started, true)) return;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  const int deadlineMs = std::max(0, TimingMs(kIntervalName, kDefaultStopDeadlineMs));
  const QByteArray line = QStringLiteral("The program was stopped from outside and did not end in order within %1 ms: "
                                         "it ends now, its files left as after a crash (its next start tidies up what "
                                         "it finds).\n")
                              .arg(deadlineMs)
                              .toUtf8();
  // Detached: it must outlast whatever the end of the program runs, to the process's end.
  std::thread(WatchStopDeadline, fds[0], deadlineMs, line).detach();
  armFd.store(fds[1]);
}

void TStopDeadline::Arm() noexcept {
  const int fd = armFd.load();
  if (fd < 0 || deadlineArmed.exchange(true)) return;
  const int saved = errno;
  const char byte = 1;
  (void)!::write(fd, &byte, 1);
  errno = saved;
}
