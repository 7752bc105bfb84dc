/*
 * One plain counter tallies the live locks across every flag, for AnyHeld.
 */
#include "platform/sys/TBusyFlag.h"

namespace {
int& HeldFlags() {
  static int held = 0;
  return held;
}
} // namespace

bool TBusyFlag::AnyHeld() { return HeldFlags() > 0; }

TBusyFlagLock::TBusyFlagLock(TBusyFlag& flag) : flag_(flag) {
  // Throwing before the increment leaves both the flag and the count unchanged.
  if (flag_.set_) throw EFileBusy(flag_.busyText_);
  flag_.set_ = true;
  ++HeldFlags();
}

TBusyFlagLock::~TBusyFlagLock() {
  flag_.set_ = false;
  --HeldFlags();
}
