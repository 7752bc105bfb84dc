#include "platform/sys/TBusyFlag.h"

#include "platform/sys/PumpDelay.h"

#include <QRandomGenerator>
#include <QThread>

namespace {
int& HeldFlags() {
  static int held = 0;
  return held;
}
} // namespace

bool TBusyFlag::AnyHeld() { return HeldFlags() > 0; }

TBusyFlagLock::TBusyFlagLock(TBusyFlag& flag) : flag_(flag) {
  while (flag_.set_) {
    QThread::msleep(QRandomGenerator::global()->bounded(10));
    PumpMessage();
  }
  flag_.set_ = true;
  ++HeldFlags();
}

TBusyFlagLock::~TBusyFlagLock() {
  flag_.set_ = false;
  --HeldFlags();
}
