#include "modem-sim/ModemLine.h"

#include "modem-sim/ModemSimErrors.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <unistd.h>

namespace {
void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }
QString ErrnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }
bool WouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK; }
constexpr qint64 kNever = std::numeric_limits<qint64>::max();
constexpr qsizetype kBacklog = 65536;
} // namespace

qint64 ModemLine::SteadyNs() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

ModemLine::ModemLine(int hostFd, Handler handler, qint64 epochNs, int baud)
    : hostFd_(hostFd), handler_(std::move(handler)), epochNs_(epochNs), byteNs_(qint64(10) * 1000000000 / baud) {
  if (pipe(wake_) != 0) throw ModemSimError(QStringLiteral("Cannot make a wake-up pipe: ") + ErrnoText());
  SetNonBlocking(wake_[0]);
  SetNonBlocking(wake_[1]);
  SetNonBlocking(hostFd_);
}

ModemLine::~ModemLine() {
  close(wake_[0]);
  close(wake_[1]);
}

qint64 ModemLine::NowNs() const { return SteadyNs() - epochNs_; }
qint64 ModemLine::NowUs() const { return NowNs() / 1000; }

void ModemLine::Stop() {
  stop_.store(true);
  const char c = 0;
  [[maybe_unused]] const ssize_t n = write(wake_[1], &c, 1);
}

void ModemLine::ToHost(const QByteArray& bytes) { toHost_ += bytes; }

void ModemLine::ToRegister(const QByteArray& bytes) {
  if (registerFd_ < 0 || bytes.isEmpty()) return;
  // A character reaches the register once its ten bits are through; on an idle line the
  // first starts now.
  const qint64 now = NowNs();
  if (toRegister_.isEmpty() && nextByteNs_ < now + byteNs_) nextByteNs_ = now + byteNs_;
  toRegister_ += bytes;
}

void ModemLine::SetRegister(int fd) {
  registerFd_ = fd;
  toRegister_.clear();
  registerBlocked_ = false;
  if (fd >= 0) SetNonBlocking(fd);
}

QString ModemLine::Run() {
  QString why;
  while (!stop_.load()) {
    if (!WriteHost(why)) return why;
    WriteRegister(NowNs());
    // Bytes that cannot go on yet hold back the side they come from, as a modem's full
    // buffer would.
    const bool readsHost = toRegister_.size() < kBacklog;
    const bool reads = registerFd_ >= 0 && handler_.readsRegister() && toHost_.size() < kBacklog;
    const short registerEvents = short((reads ? POLLIN : 0) | (registerBlocked_ ? POLLOUT : 0));
    pollfd fds[3] = {{hostFd_, short((readsHost ? POLLIN : 0) | (hostBlocked_ ? POLLOUT : 0)), 0},
                     {wake_[0], POLLIN, 0},
                     {registerEvents ? registerFd_ : -1, registerEvents, 0}};
    const qint64 wait = WaitNs(NowNs());
    timespec timeout{time_t(wait / 1000000000), long(wait % 1000000000)};
    const int n = ppoll(fds, 3, wait == kNever ? nullptr : &timeout, nullptr);
    if (n < 0 && errno != EINTR) return QStringLiteral("poll failed: ") + ErrnoText();
    if (n > 0 && (fds[1].revents & POLLIN)) {
      char drain[64];
      while (read(wake_[0], drain, sizeof drain) > 0) {}
    }
    if (n > 0 && (fds[0].revents & POLLNVAL)) return QStringLiteral("the line's descriptor was closed");
    if (n > 0 && (fds[0].revents & POLLOUT)) hostBlocked_ = false;
    if (n > 0 && (fds[2].revents & POLLOUT)) registerBlocked_ = false;
    const int registerFd = registerFd_;
    if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) && !ReadHost(why)) return why;
    // The host's bytes may have ended the call, and with it this register line.
    if (n > 0 && registerFd_ == registerFd && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) ReadRegister();
    handler_.time(NowUs());
  }
  return {};
}

qint64 ModemLine::WaitNs(qint64 nowNs) const {
  qint64 wake = kNever;
  if (!toRegister_.isEmpty() && !registerBlocked_) wake = nextByteNs_;
  const qint64 dueUs = handler_.dueUs();
  if (dueUs >= 0) wake = std::min(wake, dueUs * 1000);
  return wake == kNever ? kNever : std::max<qint64>(0, wake - nowNs);
}

// Reads what the host sent; false when its line has closed.
bool ModemLine::ReadHost(QString& why) {
  char buffer[4096];
  while (toRegister_.size() < kBacklog) {
    const ssize_t n = read(hostFd_, buffer, sizeof buffer);
    if (n > 0) {
      handler_.fromHost(QByteArray(buffer, n), NowUs());
      continue;
    }
    if (n < 0 && WouldBlock()) return true;
    if (n < 0 && errno == EINTR) continue;
    why = n == 0 ? QStringLiteral("the line was closed") : QStringLiteral("read failed: ") + ErrnoText();
    return false;
  }
  return true;
}

// One read of what the register sent, so that a dropped carrier cuts the stream where it
// falls; the loop comes back for more.
void ModemLine::ReadRegister() {
  char buffer[4096];
  const ssize_t n = read(registerFd_, buffer, sizeof buffer);
  if (n > 0) handler_.fromRegister(QByteArray(buffer, n), NowUs());
  else if (n == 0 || (n < 0 && !WouldBlock() && errno != EINTR)) SetRegister(-1); // the register left
}

bool ModemLine::WriteHost(QString& why) {
  while (!toHost_.isEmpty() && !hostBlocked_) {
    const ssize_t n = write(hostFd_, toHost_.constData(), size_t(toHost_.size()));
    if (n < 0 && WouldBlock()) {
      hostBlocked_ = true;
    } else if (n < 0 && errno == EINTR) {
    } else if (n < 0) {
      why = QStringLiteral("write failed: ") + ErrnoText();
      return false;
    } else {
      toHost_.remove(0, n);
    }
  }
  return true;
}

// Writes the bytes whose time has come; bytes whose deadline has passed go together, so a
// late wake-up does not slow the line.
void ModemLine::WriteRegister(qint64 nowNs) {
  while (!toRegister_.isEmpty() && !registerBlocked_ && nowNs >= nextByteNs_) {
    const qsizetype count = std::min<qsizetype>(toRegister_.size(), 1 + (nowNs - nextByteNs_) / byteNs_);
    const ssize_t n = write(registerFd_, toRegister_.constData(), size_t(count));
    if (n < 0 && WouldBlock()) {
      registerBlocked_ = true;
    } else if (n < 0 && errno == EINTR) {
    } else if (n < 0) {
      SetRegister(-1);
    } else {
      toRegister_.remove(0, n);
      nextByteNs_ += n * byteNs_;
    }
  }
}
