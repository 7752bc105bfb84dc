#include "schedule/ScheduleExport.h"

#include "platform/sys/LockedFiles.h"
#include "schedule/tSchedule.h"

#include <QFile>

namespace ScheduleExport {
TExportPlan Plan(const QString& fileName, int appendFile, TDateTime start) {
  switch (appendFile) {
  case tSchedule::Overwrite: return {fileName, false, fileName};
  case tSchedule::Append: return {fileName, true, QString()};
  case tSchedule::NewFile: {
    // The extension is the file name's, from its last period; a folder's periods do not count.
    const int nameStart = int(fileName.lastIndexOf(QLatin1Char('/'))) + 1;
    const int period = int(fileName.lastIndexOf(QLatin1Char('.')));
    const int cut = period >= nameStart ? period : int(fileName.size());
    const QDateTime at = start.ToQDateTime();
    const QString stamp = at.toString(QStringLiteral(" M-d-yyyy H.m.s"));
    return {fileName.left(cut) + stamp + fileName.mid(cut), false, fileName};
  }
  default: return {fileName, false, QString()}; // a mode nobody writes: left as it is
  }
}

bool Prepare(const TExportPlan& plan) {
  // A file of a database the program has open is never deleted: see LockedFiles.
  if (LockedFiles::Names(plan.deleteFirst)) return false;
  if (plan.deleteFirst.isEmpty() || !QFile::exists(plan.deleteFirst)) return true;
  return QFile::remove(plan.deleteFirst);
}
} // namespace ScheduleExport
