#include "schedule/WaitingRuns.h"

#include "schedule/SchedulePlan.h"

#include <QList>
#include <QMap>

namespace {
QMap<int, WaitingRuns::THolder>& RunHolders() {
  static QMap<int, WaitingRuns::THolder> holders;
  return holders;
}
} // namespace

namespace WaitingRuns {
int Add(THolder holder) {
  static int next = 0;
  RunHolders().insert(++next, std::move(holder));
  return next;
}

void Remove(int key) { RunHolders().remove(key); }

QStringList Waiting() {
  QStringList ids;
  for (const THolder& holder : std::as_const(RunHolders()))
    if (const QString id = holder.waiting(); !id.isEmpty()) ids << id;
  return ids;
}

// A holder removes itself when stopped: each is stopped from a list taken first.
void StopAll() {
  for (const int key : RunHolders().keys())
    if (RunHolders().contains(key)) RunHolders().value(key).stop();
}

// A holder may close (and go) as it asks: each is asked from a list taken first.
void Withdraw(const QString& scheduleId) {
  for (const int key : RunHolders().keys()) {
    if (!RunHolders().contains(key)) continue;
    const THolder holder = RunHolders().value(key);
    if (holder.withdraw && SameScheduleId(holder.waiting(), scheduleId)) holder.withdraw();
  }
}
} // namespace WaitingRuns
