/*
 * A test device built on a real terminal descriptor, opened exclusively like a real one, with an
 * eventfd standing in for the line watcher. InjectErrors and SetModemLines change counters or line
 * bits, then write to the eventfd so WaitEvent wakes, drains it and samples, finding the change
 * through ReadCounters and ReadModemBits. Levels driven through SetLineBit are recorded and passed
 * to the observer instead of reaching the terminal.
 */
#include "platform/serialdev/FakeSerialDevice.h"

#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

std::unique_ptr<FakeSerialDevice> FakeSerialDevice::Open(const QString& path, int& error) {
  SerialLockFile lock(path);
  const int fd = OpenExclusive(path, error, lock);
  if (fd < 0) return nullptr;
  std::unique_ptr<FakeSerialDevice> device(new FakeSerialDevice(fd, path, std::move(lock)));
  // The first Sample only sets the baseline of counters and lines, so later injections are
  // reported as changes against it.
  device->Sample();
  return device;
}

FakeSerialDevice::FakeSerialDevice(int fd, QString path, SerialLockFile lock)
    : SerialDevice(fd, std::move(path), std::move(lock)), notifyFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

FakeSerialDevice::~FakeSerialDevice() {
  if (notifyFd_ >= 0) close(notifyFd_);
}

void FakeSerialDevice::InjectErrors(uint32_t errorBits) {
  {
    std::lock_guard lock(mutex_);
    if (errorBits & ErrRxOver) ++counters_.bufOverrun;
    if (errorBits & ErrOverrun) ++counters_.overrun;
    if (errorBits & ErrParity) ++counters_.parity;
    if (errorBits & ErrFrame) ++counters_.frame;
    if (errorBits & ErrBreak) ++counters_.brk;
  }
  Notify();
}

void FakeSerialDevice::SetModemLines(int bits) {
  {
    std::lock_guard lock(mutex_);
    // A ring is counted on its falling edge. Sample then sees both the counter and the line
    // change, and reports EvRing.
    if ((lines_ & LineRing) && !(bits & LineRing)) ++counters_.rng;
  }
  lines_ = bits;
  Notify();
}

void FakeSerialDevice::Notify() {
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t written = write(notifyFd_, &one, sizeof one);
}

void FakeSerialDevice::DrainNotify() {
  uint64_t value;
  // One read takes and zeroes the whole eventfd counter; the next read fails and ends the loop.
  while (read(notifyFd_, &value, sizeof value) > 0) {
  }
}

bool FakeSerialDevice::ReadCounters(Counters& counters) {
  std::lock_guard lock(mutex_);
  counters = counters_;
  return true;
}

bool FakeSerialDevice::ReadModemBits(int& bits) {
  bits = lines_;
  return true;
}

int FakeSerialDevice::SetLineBit(int bit, bool on) {
  if (bit == TIOCM_RTS) rts_ = on ? 1 : 0;
  if (bit == TIOCM_DTR) dtr_ = on ? 1 : 0;
  // The observer runs on the caller's thread, without the mutex held, after the level is recorded.
  if (observer_) observer_(bit, on);
  return 0;
}
