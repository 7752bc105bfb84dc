#pragma once
// The stored schedules whose events name a machine or a script, one line a schedule:
// "Daily (2 of its 3 events)", or "Weekly (all 2 events: the schedule will be deleted)" when
// no event would be left. A schedule that cannot be read is not counted. The schedule
// library installs it as the finder of StoredUsers when it loads, and RenameInSchedules as
// the renamer.
#include "model/StoredUsers.h"

class tSchEvent;

QStringList ScheduleUsers(StoredUsers::TKind kind, const QString& id);
// Every event of a stored schedule that names oldId (letter case counts, as the listing's
// repair compares) names newId instead; each schedule changed is stored again, its events
// in their order. A schedule that cannot be read is left as it is.
void RenameInSchedules(StoredUsers::TKind kind, const QString& oldId, const QString& newId);
// The event names newId instead when it names oldId; true when it did.
bool RenameInEvent(tSchEvent& event, StoredUsers::TKind kind, const QString& oldId, const QString& newId);
