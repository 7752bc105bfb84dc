#include "platform/engine/EngineBusyWait.h"

#include "platform/engine/SqliteHandle.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Termination.h"
#include "platform/sys/TimingProfile.h"

#include <QSqlDatabase>

// Set by name alone: a profile's scale, which shortens the protocol's intervals for a quick
// run (crs-poll's --timing-scale), leaves the time another program may hold a lock.
int EngineBusyWait::LimitMs() {
  return TimingProfile::Current().intervals.value(QStringLiteral("EngineBusyTimeout"), 5000);
}

#if TB_ENGINE_DIRECT_READ
#include <algorithm>
#include <ctime>
#include <sqlite3.h>

namespace {
// Short, so that the lock is taken soon after it is free and a stop is seen at once.
constexpr qint64 kBusySpellMs = 10;

struct BusyWaiting {
  qint64 start = 0;
  qint64 slept = 0;
  qint64 limit = 0;
};
// A wait runs inside one statement, and a thread runs one statement at a time.
thread_local BusyWaiting busyWaiting;

// The engine's call while a lock is held elsewhere: 1 to try again, 0 to give up. count is
// 0 at the first call of a wait.
int LookAgain(void*, int count) {
  BusyWaiting& w = busyWaiting;
  if (count == 0) w = {Clock::Current().MonotonicMs(), 0, EngineBusyWait::LimitMs()};
  if (StopRequested()) return 0;
  const qint64 passed = std::max(Clock::Current().MonotonicMs() - w.start, w.slept);
  if (passed >= w.limit) return 0;
  const qint64 spell = std::min(kBusySpellMs, w.limit - passed);
  // A signal ends the spell early; the stop it brings is looked at below.
  const timespec pause{0, long(spell) * 1000000L};
  ::nanosleep(&pause, nullptr);
  w.slept += spell;
  return StopRequested() ? 0 : 1;
}
} // namespace

bool EngineBusyWait::Install(const QSqlDatabase& db) {
  sqlite3* handle = SqliteHandle::Usable(db);
  return handle && sqlite3_busy_handler(handle, &LookAgain, nullptr) == SQLITE_OK;
}
#else
bool EngineBusyWait::Install(const QSqlDatabase&) { return false; }
#endif
