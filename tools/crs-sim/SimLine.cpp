/*
 * Serves one descriptor with a ppoll loop: each pass hands on the read bytes whose time has come
 * (HearDue), writes the queued bytes that are due (WriteDue), then sleeps until NextWakeNs, input,
 * writability or a wake-up byte. Times are nanoseconds since the constructor's epoch. With a baud
 * rate, nextByteNs_ and nextHeardNs_ keep one pacing deadline for each direction, so a late wake
 * does not add drift. A self-pipe lets Stop wake the loop from another thread, and one timer
 * deadline drives the handler's timer callback.
 */
#include "crs-sim/SimLine.h"

#include "crs-sim/SimErrors.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <unistd.h>

namespace {
// Keeps the other flags. Non-blocking reads and writes end the loops with EAGAIN, so the poll
// thread never stalls inside them.
void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }
QString ErrnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }
} // namespace

qint64 SimLine::SteadyNs() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

SimLine::SimLine(int fd, Handler handler, qint64 epochNs)
    : fd_(fd), handler_(std::move(handler)), startNs_(epochNs) {
  if (pipe(wake_) != 0) throw SimLineError(QStringLiteral("Cannot make a wake-up pipe: ") + ErrnoText());
  // The drain loop in Run ends on EAGAIN, and Stop's write cannot block when the pipe is full.
  SetNonBlocking(wake_[0]);
  SetNonBlocking(wake_[1]);
  SetNonBlocking(fd_);
}

// Only the pipe is closed; fd_ stays the caller's.
SimLine::~SimLine() {
  close(wake_[0]);
  close(wake_[1]);
}

qint64 SimLine::NowNs() const { return SteadyNs() - startNs_; }

qint64 SimLine::NowUs() const { return NowNs() / 1000; }

qint64 SimLine::ByteNs() const {
  const int baud = baud_.load();
  // Ten bits a character: at 9600 baud, 10 * 1e9 / 9600 = 1041666 ns a byte. A baud of 0 or less
  // gives 0, which means no pacing.
  return baud > 0 ? qint64(10) * 1000000000 / baud : 0;
}

void SimLine::Stop() {
  stop_.store(true);
  const char c = 0;
  // The result is ignored, since bytes already in the pipe wake the loop all the same.
  [[maybe_unused]] const ssize_t n = write(wake_[1], &c, 1);
}

void SimLine::Queue(int id, const QByteArray& bytes) {
  const qint64 now = NowNs();
  // Without this reset, idle time would count as earned credit and WriteDue would send a burst.
  // For example, after a second of silence the line would be a second behind.
  if (out_.empty() && nextByteNs_ < now) nextByteNs_ = now; // an idle line starts at once
  out_.push_back({id, bytes});
}

// Replaces any deadline already set, since there is one timer.
void SimLine::ArmTimer(int ms) { timerDueNs_ = NowNs() + qint64(ms) * 1000000; }

void SimLine::Run() {
  while (!stop_.load()) {
    HearDue(NowNs());
    if (!WriteDue(NowNs())) return;
    const qint64 now = NowNs();
    const qint64 wake = NextWakeNs(now);
    // POLLOUT is asked for only while a write has blocked; otherwise a writable descriptor would
    // end every ppoll at once and the loop would spin.
    pollfd fds[2] = {{fd_, short(POLLIN | (blocked_ ? POLLOUT : 0)), 0}, {wake_[0], POLLIN, 0}};
    timespec timeout{};
    const qint64 wait = std::max<qint64>(0, wake - now);
    timeout.tv_sec = time_t(wait / 1000000000);
    timeout.tv_nsec = long(wait % 1000000000);
    // A wake of max() means nothing is due, so a null timeout waits until input, writability or a
    // wake-up byte.
    const int n = ppoll(fds, 2, wake == std::numeric_limits<qint64>::max() ? nullptr : &timeout, nullptr);
    if (n < 0 && errno != EINTR) {
      handler_.closed(QStringLiteral("poll failed: ") + ErrnoText());
      return;
    }
    if (n > 0 && (fds[1].revents & POLLIN)) {
      char drain[64];
      // Emptying the pipe keeps the next ppoll from returning at once.
      while (read(wake_[0], drain, sizeof drain) > 0) {}
    }
    if (n > 0 && (fds[0].revents & POLLNVAL)) {
      handler_.closed(QStringLiteral("the line's descriptor was closed"));
      return;
    }
    if (n > 0 && (fds[0].revents & POLLOUT)) blocked_ = false;
    // Hang-up and error go through ReadAll, whose read then returns 0 or fails and reports the
    // close.
    if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) && !ReadAll(NowNs())) return;
    if (timerDueNs_ >= 0 && NowNs() >= timerDueNs_) {
      // Cleared before the callback, so the handler may arm it again.
      timerDueNs_ = -1;
      handler_.timer(NowUs());
    }
  }
}

bool SimLine::Turn(qint64 nowNs) {
  // Reads first, unlike Run, so a test sees its bytes handed on in the same turn.
  if (!ReadAll(nowNs)) return false;
  HearDue(nowNs);
  return WriteDue(nowNs);
}

qint64 SimLine::NextWakeNs(qint64 now) const {
  qint64 wake = std::numeric_limits<qint64>::max();
  // Without pacing, waiting output is due now; with pacing, at the next byte's deadline.
  if (!out_.empty() && !blocked_) wake = ByteNs() > 0 ? nextByteNs_ : now;
  // A deadline already past counts as now.
  if (!unheard_.isEmpty()) wake = std::min(wake, std::max(nextHeardNs_, now));
  if (timerDueNs_ >= 0) wake = std::min(wake, timerDueNs_);
  return wake;
}

// Reads what is there; false when the line has closed.
bool SimLine::ReadAll(qint64 nowNs) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      // A line that has been quiet carries the first byte at once.
      if (unheard_.isEmpty() && nextHeardNs_ < nowNs) nextHeardNs_ = nowNs;
      unheard_.append(buffer, n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      HearDue(nowNs);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    // Bytes that are due still reach the handler before the close is reported.
    HearDue(nowNs);
    handler_.closed(n == 0 ? QStringLiteral("the line was closed") : QStringLiteral("read failed: ") + ErrnoText());
    return false;
  }
}

// Writes the bytes that are due; false when the line has failed.
bool SimLine::WriteDue(qint64 nowNs) {
  const qint64 byteNs = ByteNs();
  while (!out_.empty() && !blocked_) {
    Pending& p = out_.front();
    qsizetype count = p.bytes.size() - p.done;
    if (byteNs > 0) {
      // Example: byteNs 1 ms, nextByteNs_ at 10 ms and now at 12.5 ms give 1 + 2 = 3 bytes.
      if (nowNs < nextByteNs_) return true;
      // Bytes whose deadline has passed go together, so a late wake-up does not slow the line.
      count = std::min<qsizetype>(count, 1 + (nowNs - nextByteNs_) / byteNs);
    }
    const ssize_t n = write(fd_, p.bytes.constData() + p.done, size_t(count));
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      blocked_ = true;
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      handler_.closed(QStringLiteral("write failed: ") + ErrnoText());
      return false;
    }
    if (p.firstNs < 0) p.firstNs = nowNs;
    p.done += n;
    // Advances by the bytes actually taken, so a short write leaves the rest for the next
    // deadline.
    nextByteNs_ += n * byteNs;
    if (p.done == p.bytes.size()) {
      // firstNs is set at the frame's first successful write, so the handler gets the span from
      // its first to its last byte.
      handler_.written(p.id, p.firstNs / 1000, nowNs / 1000);
      out_.pop_front();
    }
  }
  return true;
}

// Without a baud rate everything read is heard at once; with one, each byte a character
// time after the one before it (bytes whose time has passed go together).
void SimLine::HearDue(qint64 nowNs) {
  const qint64 byteNs = ByteNs();
  if (unheard_.isEmpty() || (byteNs > 0 && nowNs < nextHeardNs_)) return;
  qsizetype count = unheard_.size();
  // Same rule as writing: 3.5 character times after nextHeardNs_ release 1 + 3 = 4 bytes.
  if (byteNs > 0) count = std::min<qsizetype>(count, 1 + (nowNs - nextHeardNs_) / byteNs);
  else nextHeardNs_ = nowNs;
  const QByteArray heard = unheard_.left(count);
  unheard_.remove(0, count);
  // Adds nothing when there is no pacing.
  nextHeardNs_ += count * byteNs;
  handler_.received(heard, nowNs / 1000);
}
