#pragma once
// The holders of schedule runs while they live (each run window, each overdue dialog), so
// that the program's Exit can tell which runs still wait and stop them all. A run is
// waiting while it has events to start or results to come, or is still to be started.
#include <QString>
#include <QStringList>
#include <functional>

namespace WaitingRuns {
struct THolder {
  std::function<QString()> waiting; // the schedule's id while its run waits, else empty
  std::function<void()> stop;       // frees the holder (and so its run) at once
  std::function<void()> withdraw;   // asks whether the calendar withdrew the run offered
                                    // (an overdue dialog's; none for a run window)
};
// The key to remove the holder with when it goes.
int Add(THolder holder);
void Remove(int key);
// The ids of the runs still waiting, in the order their holders came.
QStringList Waiting();
// Stops every holder, waiting or not.
void StopAll();
// The holders offering a run of the schedule ask whether the calendar withdrew it.
void Withdraw(const QString& scheduleId);
} // namespace WaitingRuns
