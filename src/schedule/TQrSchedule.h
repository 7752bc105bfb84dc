#pragma once
// The schedule listing ("Schedule Listing"): a row a schedule, its id, "True" or "False"
// for Auto Export and Auto Report, beside its events' lines (machine, script, time) in
// letters of one width, so that their columns line up whatever the ids' lengths; cut at
// 57 as every lines listing is. Letter paper with half an inch of margin all round.
#include "comm/scripts/TQrLinesListing.h"

class TQrSchedule final : public TQrLinesListing {
public:
  // The rows of the listed ids in list order; an id no longer stored is left out, and one
  // whose record cannot be read says so in the place of its events.
  static QList<Row> Rows(const QStringList& ids);

  static constexpr double kMarginMm = 12.7;

  TQrSchedule(QList<Row> rows, const QString& printedAt);
};
