/*
 * Builds the schedule listing's rows and gives them, with fixed column layouts, to
 * TQrLinesListing. Rows works in two passes. The first loads every listed schedule and collects
 * the events its row can show. The widths are then measured over those events. The second pass
 * makes one row per schedule, so the id columns line up across the whole listing.
 */
#include "schedule/TQrSchedule.h"

#include "schedule/SchedList.h"
#include "schedule/ScheduleColumns.h"
#include "schedule/tSchEvent.h"
#include "schedule/tSchedule.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
QString ScheduleFlagText(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }
} // namespace

TQrSchedule::TQrSchedule(QList<Row> rows, const QString& printedAt)
    : TQrLinesListing(QStringLiteral("TQrSchedule"), QStringLiteral("Schedule Listing"),
                      {{QStringLiteral("Schedule Id"), 48, 150},
                       {QStringLiteral("Auto Export"), 200, 80},
                       {QStringLiteral("Auto Report"), 282, 80}},
                      {QStringLiteral("Events"), 366, 402, true}, std::move(rows), printedAt, kMarginMm, kRecordHeight) {}

// Every schedule is read first: the events' columns are as wide as the longest ids the
// listing shows.
QList<TQrLinesListing::Row> TQrSchedule::Rows(const QStringList& ids) {
  struct Listed {
    QString id;
    std::unique_ptr<tSchedule> schedule;
    QString readError;
  };
  std::vector<Listed> listed;
  QList<const tSchEvent*> events;
  for (const QString& id : ids) {
    Listed entry{id, nullptr, QString()};
    // When the load fails, readError gets why; when no record has the id, both the schedule and
    // readError stay empty.
    entry.schedule = LoadSchedule(id, &entry.readError);
    if (entry.schedule) // the events a row shows
      for (int i = 1; i <= std::min(entry.schedule->EventCount(), MaxLines(kMarginMm)); ++i) events << entry.schedule->Event(i);
    listed.push_back(std::move(entry));
  }
  // The widths are at least kEditIdWidth and span all schedules listed, not one.
  const ScheduleColumns::TWidths widths = ScheduleColumns::Widths(events, ScheduleColumns::kEditIdWidth);
  QList<Row> rows;
  for (const Listed& entry : listed) {
    const tSchedule* schedule = entry.schedule.get();
    if (!schedule) {
      // An empty error means the id is no longer stored, so no row is made for it.
      if (!entry.readError.isEmpty())
        rows << MakeRow({entry.id, QString(), QString()}, {QStringLiteral("Cannot be read (%1).").arg(entry.readError)},
                        MaxLines(kMarginMm), kRecordHeight);
      continue;
    }
    QStringList lines;
    // The lines are built for all events, with the listing-wide widths.
    for (int i = 1; i <= schedule->EventCount(); ++i) lines << schedule->Event(i)->EditLineIn(widths.machine, widths.script);
    rows << MakeRow({schedule->ScheduleId, ScheduleFlagText(schedule->AutoExport), ScheduleFlagText(schedule->AutoReport)}, lines,
                    MaxLines(kMarginMm), kRecordHeight);
  }
  return rows;
}
