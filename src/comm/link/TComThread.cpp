#include "comm/link/TSclBaseDispatcher.h"
#include "comm/link/TSclDispatcherThread.h"
#include "platform/sys/TimingProfile.h"

#include <chrono>
#include <poll.h>

namespace {
// True when fd became readable within us microseconds.
bool Signalled(int fd, int us) {
  pollfd p{fd, POLLIN, 0};
  const timespec wait{us / 1000000, (us % 1000000) * 1000L};
  return ::ppoll(&p, 1, &wait, nullptr) > 0;
}
} // namespace

void TComThread::Body() {
  d_.threadAck_.Set();
  for (;;) {
    bool wantInput;
    {
      // While the input ring is full the device keeps its bytes; waiting for them then
      // would only spin. Taking bytes from a full ring wakes this wait again.
      std::lock_guard lock(d_.inputLock_);
      wantInput = !d_.input_.Full();
    }
    uint32_t mask = d_.device_->WaitEvent(d_.eventWake_.Fd(), wantInput);
    if (d_.killThreads_) break;
    if (mask == 0) {
      d_.eventWake_.Reset();
      continue;
    }
    if (mask == SerialDevice::EvRxChar) GatherInput();
    if (d_.killThreads_) break;
    if (mask & SerialDevice::EvRing) d_.ringSeen_ = true;
    d_.eventMask_ = mask;
    d_.eventReady_.Set();
    d_.dispatchDone_.Wait(-1);
    if (d_.killThreads_) break;
  }
  d_.threadAck_.Set();
}

// The device as the run's gathering sees it: the event thread's pause ends early when it is
// woken for a close or a change.
class TComThread::DeviceLine final : public SclInputRun::Line {
public:
  explicit DeviceLine(TSclBaseDispatcher& d) : d_(d) {}
  SclInputRun::Instant Now() override { return std::chrono::steady_clock::now(); }
  int Waiting() override { return d_.device_->InputCount(); }
  bool Woken(int us) override { return Signalled(d_.eventWake_.Fd(), us); }

private:
  TSclBaseDispatcher& d_;
};

// Line and modem events are never held; characters are held while they come as a run
// (SclInputRun).
void TComThread::GatherInput() {
  int room;
  {
    std::lock_guard lock(d_.inputLock_);
    room = d_.input_.Room();
  }
  DeviceLine line(d_);
  run_.Gather(line, d_.CharTimeUs(), TimingCount("link.gatherChars", 16), room);
}
