#pragma once
// A serial device for tests: a real terminal (normally one side of a pseudo-terminal pair),
// so bytes really flow, whose line errors and modem lines are the test's to set. Injected
// changes wake the event waiter exactly as a real line change would.
#include "platform/serialdev/SerialDevice.h"

#include <atomic>
#include <functional>

class FakeSerialDevice : public SerialDevice {
public:
  // Opens path exclusively, as SerialDevice::Open does.
  static std::unique_ptr<FakeSerialDevice> Open(const QString& path, int& error);
  ~FakeSerialDevice() override;

  // Counts one line error of each kind in errorBits (SerialDevice::Err...).
  void InjectErrors(uint32_t errorBits);
  // Sets the CTS, DSR, ring and DCD lines (SerialDevice::Line...).
  void SetModemLines(int bits);
  // The levels last asked for: 1 raised, 0 lowered, -1 never set.
  int RtsLevel() const { return rts_; }
  int DtrLevel() const { return dtr_; }
  // Told of every level asked for, on the thread that asks, as it is set: a test sees each
  // change, also of a device closed since, and may answer it as a modem would. Set before
  // the lines are driven.
  using LineObserver = std::function<void(int line, bool on)>; // line: TIOCM_DTR or TIOCM_RTS
  void ObserveLines(LineObserver observer) { observer_ = std::move(observer); }

protected:
  FakeSerialDevice(int fd, QString path, SerialLockFile lock);
  bool ReadCounters(Counters& counters) override;
  bool ReadModemBits(int& bits) override;
  int NotifyFd() const override { return notifyFd_; }
  void DrainNotify() override;
  int SetLineBit(int bit, bool on) override;

private:
  void Notify();

  int notifyFd_;
  std::mutex mutex_;
  Counters counters_;
  std::atomic<int> lines_{0};
  std::atomic<int> rts_{-1};
  std::atomic<int> dtr_{-1};
  LineObserver observer_;
};
