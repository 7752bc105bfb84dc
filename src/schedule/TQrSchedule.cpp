#include "schedule/TQrSchedule.h"

#include "schedule/SchedList.h"
#include "schedule/ScheduleColumns.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

namespace {
QString ScheduleFlagText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }
} // namespace

TQrSchedule::TQrSchedule(QList<Row> rows, const QString& printedAt)
    : TQrLinesListing(QStringLiteral("TQrSchedule"), QStringLiteral("Schedule Listing"),
                      {{QStringLiteral("Schedule Id"), 48, 150},
                       {QStringLiteral("Auto Export"), 200, 80},
                       {QStringLiteral("Auto Report"), 282, 80}},
                      {QStringLiteral("Events"), 366, 402, true}, std::move(rows), printedAt, kMarginMm, kRecordHeight) {}

QList<TQrLinesListing::Row> TQrSchedule::Rows(const QStringList& ids) {
  QList<Row> rows;
  for (const QString& id : ids) {
    QString readError;
    const std::unique_ptr<tSchedule> schedule = LoadSchedule(id, &readError);
    if (!schedule) {
      if (!readError.isEmpty())
        rows << MakeRow({id, QString(), QString()}, {QStringLiteral("Cannot be read (%1).").arg(readError)},
                        MaxLines(kMarginMm), kRecordHeight);
      continue;
    }
    QStringList lines;
    for (int i = 1; i <= schedule->EventCount(); ++i) lines << ScheduleColumns::EditLine(*schedule->Event(i));
    rows << MakeRow({schedule->ScheduleId, ScheduleFlagText(schedule->AutoExport), ScheduleFlagText(schedule->AutoReport)}, lines,
                    MaxLines(kMarginMm), kRecordHeight);
  }
  return rows;
}
