#pragma once
// The schedule listing ("Schedule Listing"): a row a schedule, 31 high with its first
// event, its id, "True" or "False" for Auto Export and Auto Report, beside its events'
// edit lines (machine, script, time) in letters of one width, the ids padded to the
// longest of their columns in the listing, never cut (ScheduleColumns), so that the
// columns line up from row to row; cut as every lines listing is. Letter paper with half
// an inch of margin all round.
#include "comm/scripts/TQrLinesListing.h"

class TQrSchedule final : public TQrLinesListing {
public:
  // The rows of the listed ids in list order; an id no longer stored is left out, and one
  // whose record cannot be read says so in the place of its events.
  static QList<Row> Rows(const QStringList& ids);

  static constexpr double kMarginMm = 12.7;
  static constexpr int kRecordHeight = 31;

  TQrSchedule(QList<Row> rows, const QString& printedAt);
};
