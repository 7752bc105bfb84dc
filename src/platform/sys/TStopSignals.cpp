#include "platform/sys/TStopSignals.h"

#include "platform/sys/TStopDeadline.h"
#include "platform/sys/Termination.h"

#include <QtGlobal>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The handler only marks the stop and writes a byte into the pipe, both safe inside a
// signal handler; the notifier reads it on the event loop. Marked at once, the stop also
// ends a wait that runs no events (a statement waiting for a lock of the database engine).
std::atomic<int> stopWriteFd{-1};

void OnStopSignal(int signal) {
  RequestStop();
  const int saved = errno;
  TStopDeadline::Arm();
  const int fd = stopWriteFd.load();
  if (fd >= 0) {
    const char byte = char(signal);
    (void)!::write(fd, &byte, 1);
  }
  errno = saved;
}

constexpr int kSignals[] = {SIGTERM, SIGINT};
} // namespace

struct TStopSignals::Saved {
  struct sigaction actions[std::size(kSignals)];
};

TStopSignals::TStopSignals(std::function<void()> onStop, QObject* parent) : QObject(parent), onStop_(std::move(onStop)) {
  if (stopWriteFd.load() >= 0) throw EStopSignals(QStringLiteral("The stop signals are watched already"));
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) throw EStopSignals(QStringLiteral("Cannot watch for stop signals"));
  stopWriteFd = pipe_[1];
  notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TStopSignals::Read);
  saved_ = new Saved;
  struct sigaction action {};
  action.sa_handler = &OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &saved_->actions[i]);
}

TStopSignals::~TStopSignals() {
  for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &saved_->actions[i], nullptr);
  delete saved_;
  stopWriteFd = -1;
  delete notifier_;
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

// Several signals before the loop looked are one stop.
void TStopSignals::Read() {
  char bytes[64];
  int signal = 0;
  for (ssize_t got; (got = ::read(pipe_[0], bytes, sizeof bytes)) > 0;)
    if (!signal) signal = bytes[0];
  if (!StopRequested())
    qWarning("Stopped from outside (%s): the program ends its work as Cancel would, then ends",
             signal == SIGINT ? "SIGINT" : "SIGTERM");
  RequestStop();
  if (onStop_) onStop_();
}
