#pragma once
// The script listing ("Script Listing"): a row a script, its id ("Script Id") beside its
// actions' titles ("Actions"), one line each, cut at 57 as every lines listing is.
#include "comm/scripts/TQrLinesListing.h"

class tScrpt;

class TQrScript final : public TQrLinesListing {
public:
  static constexpr int kMaxActionLines = kMaxLines;

  struct Record {
    QString scriptId;
    QStringList lines; // the actions' titles, then the "more" line when cut short
    int height = kRecordHeight;
  };

  static Record MakeRecord(const tScrpt& script);
  // The records of the listed ids in list order; an id whose script can no longer be loaded
  // is left out.
  static QList<Record> Records(const QStringList& ids);

  TQrScript(const QList<Record>& records, const QString& printedAt);
};
