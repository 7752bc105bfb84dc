/*
 * Finds, renames and removes the stored schedules' references to a machine or script id. A static
 * object built at load registers these three as StoredUsers' finder, renamer and remover. Each one
 * walks ReadStoredSchedules, so a schedule whose record cannot be read is never touched. Changes
 * are written back with UpdateSchedule under the schedule's own id. A schedule left with no events
 * is deleted instead.
 */
#include "schedule/ScheduleUsers.h"

#include "model/EInOutError.h"
#include "platform/sys/Prompter.h"
#include "schedule/CalendarScheduleIds.h"
#include "schedule/SchedList.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

namespace {
const struct ScheduleUsersRegistration {
  ScheduleUsersRegistration() {
    StoredUsers::Install(&ScheduleUsers);
    StoredUsers::InstallRenamer(&RenameInSchedules);
    StoredUsers::InstallRemover([](StoredUsers::TKind kind, const QString& id) { RemoveFromSchedules(kind, id); });
  }
} scheduleUsersRegistration;
} // namespace

bool EventNames(const tSchEvent& event, StoredUsers::TKind kind, const QString& id) {
  // Uses QString ==, so letter case counts: "PC1" does not match "pc1".
  return (kind == StoredUsers::TKind::Machine ? event.MachineId() : event.ScriptId()) == id;
}

QStringList ScheduleUsers(StoredUsers::TKind kind, const QString& id) {
  QStringList users;
  for (const std::unique_ptr<tSchedule>& schedule : ReadStoredSchedules()) {
    const QString& scheduleId = schedule->ScheduleId;
    int naming = 0;
    for (int i = 1; i <= schedule->EventCount(); ++i) naming += EventNames(*schedule->Event(i), kind, id) ? 1 : 0;
    if (naming == 0) continue;
    const int all = schedule->EventCount();
    // Example: 2 of 3 events naming the id give "Daily (2 of its 3 events)". 1 of 1 gives "Daily
    // (its only event: the schedule will be deleted)".
    users << (naming == all ? QStringLiteral("%1 (%2: the schedule will be deleted)")
                                  .arg(scheduleId, all == 1 ? QStringLiteral("its only event") : QStringLiteral("all %1 events").arg(all))
                            : QStringLiteral("%1 (%2 of its %3 events)").arg(scheduleId).arg(naming).arg(all));
  }
  return users;
}

void RenameInSchedules(StoredUsers::TKind kind, const QString& oldId, const QString& newId) {
  for (const std::unique_ptr<tSchedule>& schedule : ReadStoredSchedules())
    if (RenameInSchedule(*schedule, kind, oldId, newId)) UpdateSchedule(schedule->ScheduleId, *schedule);
}

QStringList RemoveFromSchedules(StoredUsers::TKind kind, const QString& id) {
  QStringList deleted;
  for (const std::unique_ptr<tSchedule>& schedule : ReadStoredSchedules()) {
    const int before = schedule->EventCount();
    schedule->KeepEvents([&](const tSchEvent& event) { return !EventNames(event, kind, id); });
    // A schedule with no matching event is skipped and not written again.
    if (schedule->EventCount() == before) continue;
    if (schedule->EventCount() > 0) {
      UpdateSchedule(schedule->ScheduleId, *schedule);
    } else if (DeleteSchedule(schedule->ScheduleId)) {
      deleted << schedule->ScheduleId;
    }
  }
  // If colors.txt cannot be rewritten, a warning is shown and the deleted ids are still returned.
  try {
    CalendarScheduleIds::DropColorSets(deleted);
  } catch (const EInOutError& e) {
    Prompter::ShowMessage(QStringLiteral("The colour sets of the deleted schedules %1 are left in colors.txt: %2")
                              .arg(deleted.join(QStringLiteral(", ")), e.Message()),
                          Prompter::Kind::Warning);
  }
  return deleted;
}

bool RenameInEvent(tSchEvent& event, StoredUsers::TKind kind, const QString& oldId, const QString& newId) {
  if (!EventNames(event, kind, oldId)) return false;
  if (kind == StoredUsers::TKind::Machine) event.SetMachineId(newId);
  else event.SetScriptId(newId);
  return true;
}

bool RenameInSchedule(tSchedule& schedule, StoredUsers::TKind kind, const QString& oldId, const QString& newId) {
  bool renamed = false;
  // "|=" rather than "||" makes every event get renamed, not just those up to the first match.
  for (int i = 1; i <= schedule.EventCount(); ++i) renamed |= RenameInEvent(*schedule.Event(i), kind, oldId, newId);
  return renamed;
}
