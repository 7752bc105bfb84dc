#pragma once
// The stored schedules whose events name a machine or a script, one line a schedule:
// "Daily (2 of its 3 events)", or "Weekly (all 2 events: the schedule will be deleted)" when
// no event would be left. A schedule that cannot be read is not counted. The schedule
// library installs it as the finder of StoredUsers when it loads, RenameInSchedules as
// the renamer and RemoveFromSchedules as the remover.
#include "model/StoredUsers.h"

class tSchEvent;
class tSchedule;

QStringList ScheduleUsers(StoredUsers::TKind kind, const QString& id);
// Every event of a stored schedule that names oldId (letter case counts, as the listing's
// repair compares) names newId instead; each schedule changed is stored again, its events
// in their order. A schedule that cannot be read is left as it is.
void RenameInSchedules(StoredUsers::TKind kind, const QString& oldId, const QString& newId);
// After the machine or script was deleted: every event of a stored schedule that names it
// (letter case counts) is removed, the others keeping their order; a schedule left without
// events is deleted, and the calendar's colour sets that name it go with it (a colors.txt
// that cannot be written is told). A schedule that cannot be read is left as it is. The ids
// of the schedules deleted.
QStringList RemoveFromSchedules(StoredUsers::TKind kind, const QString& id);
// The event names newId instead when it names oldId; true when it did.
bool RenameInEvent(tSchEvent& event, StoredUsers::TKind kind, const QString& oldId, const QString& newId);
// Every event of the schedule that names oldId names newId instead; true when one did.
bool RenameInSchedule(tSchedule& schedule, StoredUsers::TKind kind, const QString& oldId, const QString& newId);
// Whether the event names the machine or script (letter case counts).
bool EventNames(const tSchEvent& event, StoredUsers::TKind kind, const QString& id);
