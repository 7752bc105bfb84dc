/*
 * Opens the path as a raw terminal and bounds every read with a deadline taken from a monotonic
 * clock. ReadUntil reads one byte per call so it never consumes past its terminator. Read takes up
 * to 256 bytes at a time but never more than are still wanted. Both return whatever arrived by the
 * deadline, possibly short.
 */
#include "HostLine.h"

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

HostLine::HostLine(const QString& path) {
  fd_ = open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) throw std::runtime_error("cannot open the modem's line");
  termios tio{};
  tcgetattr(fd_, &tio);
  cfmakeraw(&tio);
  tcsetattr(fd_, TCSANOW, &tio);
}

HostLine::~HostLine() { close(fd_); }

qint64 HostLine::NowUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void HostLine::Send(const QByteArray& bytes) {
  if (write(fd_, bytes.constData(), size_t(bytes.size())) != bytes.size()) throw std::runtime_error("short write");
}

QByteArray HostLine::ReadUntil(const QByteArray& end, int timeoutMs) {
  const qint64 deadline = NowUs() + qint64(timeoutMs) * 1000;
  QByteArray got;
  while (!got.endsWith(end)) {
    const qint64 left = deadline - NowUs();
    if (left <= 0) break;
    pollfd p{fd_, POLLIN, 0};
    // The microseconds left are rounded up to whole milliseconds, so 1 µs left still waits 1 ms
    // rather than polling with 0. A timeout or error only rechecks the deadline.
    if (poll(&p, 1, int((left + 999) / 1000)) <= 0) continue;
    char c = 0;
    if (read(fd_, &c, 1) == 1) got.append(c); // one at a time: nothing past `end` is taken
  }
  return got;
}

QByteArray HostLine::Read(qsizetype count, int timeoutMs) {
  const qint64 deadline = NowUs() + qint64(timeoutMs) * 1000;
  QByteArray got;
  while (got.size() < count) {
    const qint64 left = deadline - NowUs();
    if (left <= 0) break;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, int((left + 999) / 1000)) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(fd_, buffer, size_t(std::min<qsizetype>(count - got.size(), sizeof buffer)));
    if (n > 0) got.append(buffer, n);
  }
  return got;
}

bool HostLine::Quiet(int ms) {
  pollfd p{fd_, POLLIN, 0};
  return poll(&p, 1, ms) == 0;
}
