#include "schedule/TQrSchedule.h"

#include "schedule/SchedList.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

namespace {
QString Flag(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }
} // namespace

TQrSchedule::TQrSchedule(QList<Row> rows, const QString& printedAt)
    : TQrLinesListing(QStringLiteral("TQrSchedule"), QStringLiteral("Schedule Listing"),
                      {{QStringLiteral("Schedule Id"), 48, 150},
                       {QStringLiteral("Auto Export"), 200, 80},
                       {QStringLiteral("Auto Report"), 282, 80}},
                      {QStringLiteral("Events"), 366, 420}, std::move(rows), printedAt) {}

QList<TQrLinesListing::Row> TQrSchedule::Rows(const QStringList& ids) {
  QList<Row> rows;
  for (const QString& id : ids) {
    const std::unique_ptr<tSchedule> schedule = LoadSchedule(id);
    if (!schedule) continue;
    QStringList lines;
    for (int i = 1; i <= schedule->EventCount(); ++i) lines << schedule->Event(i)->GetEditLine();
    rows << MakeRow({schedule->ScheduleId, Flag(schedule->AutoExport), Flag(schedule->AutoReport)}, lines);
  }
  return rows;
}
