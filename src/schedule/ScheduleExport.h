#pragma once
// The export file of a schedule's run, made ready at the run's start: overwritten (the old
// file deleted), appended to, or a new file named with the start's date and time beside
// the one named ("DAILY.TXT" started 27 September 2001 at 06:05:09 exports to
// "DAILY 9-27-2001 6.5.9.TXT"; the named file itself is deleted).
#include "platform/sys/TDateTime.h"

#include <QString>

namespace ScheduleExport {
struct TExportPlan {
  QString file;         // where the run's reports are exported
  bool append = false;  // appended to rather than written anew
  QString deleteFirst;  // deleted at the start, when it exists ("" for none)
};

TExportPlan Plan(const QString& fileName, int appendFile, TDateTime start);
// Deletes what the plan says; false when a file that exists could not be deleted, or is a
// file of a database the program has open (which is never deleted).
bool Prepare(const TExportPlan& plan);
} // namespace ScheduleExport
