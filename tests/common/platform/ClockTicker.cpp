/*
 * Every millisecond a QTimer counts a tick, advances the fake clock unless frozen, then hands
 * onTick the elapsed time.
 */
#include "ClockTicker.h"

ClockTicker::ClockTicker(FakeClock& clock, qint64 stepMs, std::function<void(qint64)> onTick)
    : clock_(clock), start_(clock.MonotonicMs()) {
  QObject::connect(&timer_, &QTimer::timeout, [this, stepMs, onTick = std::move(onTick)] {
    ++ticks_;
    if (!frozen_) clock_.Advance(stepMs);
    if (onTick) onTick(ElapsedMs());
  });
  timer_.start(1);
}
