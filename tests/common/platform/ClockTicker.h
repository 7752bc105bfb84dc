#pragma once
// Moves a fake clock on by a step at each tick of the event loop (every real millisecond
// or so), while events run, so that a wait on the clock passes without the test sleeping.
// Each tick may do more (let a lock go when the clock has come to a time); Freeze stops the
// clock where it is.
#include "platform/sys/Clock.h"

#include <QTimer>
#include <functional>

class ClockTicker {
public:
  // onTick runs after the clock has moved, with the milliseconds since the ticker started.
  ClockTicker(FakeClock& clock, qint64 stepMs, std::function<void(qint64 elapsedMs)> onTick = {});
  int Ticks() const { return ticks_; }
  qint64 ElapsedMs() const { return clock_.MonotonicMs() - start_; }
  void Freeze() { frozen_ = true; }

private:
  FakeClock& clock_;
  qint64 start_;
  int ticks_ = 0;
  bool frozen_ = false;
  QTimer timer_;
};
