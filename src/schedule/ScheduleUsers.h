#pragma once
// The stored schedules whose events name a machine or a script, one line a schedule:
// "Daily (2 of its 3 events)", or "Weekly (all 2 events: the schedule will be deleted)" when
// no event would be left. A schedule that cannot be read is not counted. The schedule
// library installs it as the finder of StoredUsers when it loads.
#include "model/StoredUsers.h"

QStringList ScheduleUsers(StoredUsers::TKind kind, const QString& id);
