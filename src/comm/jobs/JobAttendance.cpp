/*
 * A job is attended only when all three hold: no calendar started it, its schedule is "User", and
 * its script id is a menu job name.
 */
#include "comm/jobs/JobAttendance.h"

#include "comm/jobs/MenuJobNames.h"
#include "comm/jobs/tHistoryEvent.h"

#include <QStringList>

bool AttendedJob(const tHistoryEvent& job) {
  namespace N = MenuJobNames;
  static const QStringList menuJobs{N::Prompted(), N::SendAPrg(), N::SaveAPrg(), N::SendPrgs(),
                                    N::SavePrgs(), N::SendAll(),  N::SaveAll(),  N::UserRetry()};
  return !job.StartedByCalendar && job.ScheduleId == QLatin1String("User") && menuJobs.contains(job.ScriptId);
}
