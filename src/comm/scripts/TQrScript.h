#pragma once
// The script listing ("Script Listing") as a band report on a letter page in portrait, laid
// out in form pixels (a page 1056 high, no margins): the page header holds the title, the
// date and time it was printed at the left, the page number at the right and the column
// headings "Script Id" and "Actions" over a rule; then one detail band a record, as high
// as the record, with its id beside its lines. Bands never split, so a record that no
// longer fits on a page starts the next one. No records, no pages.
//
// A record is a script: its id beside its actions' titles, one line each. It is 32 high
// with its first line and grows by 17 a line. It stops growing at 57 action lines: a
// script with more ends with the line "More Events Not Listed." (a script of exactly 57
// actions shows them all and no such line).
#include "reports/engine/RptMemoryRows.h"
#include "reports/engine/RptReport.h"

#include <QList>
#include <QString>
#include <QStringList>

class tScrpt;

class TQrScript final : public RptReport {
public:
  static constexpr int kHeaderHeight = 55;  // title, printing time, page number, headings
  static constexpr int kRecordHeight = 32;  // a record with one line
  static constexpr int kLineHeight = 17;
  static constexpr int kMaxActionLines = 57;

  struct Record {
    QString scriptId;
    QStringList lines;  // the actions' titles, then the "more" line when cut short
    int height = kRecordHeight;
  };

  static QString MoreText();  // "More Events Not Listed."
  static Record MakeRecord(const tScrpt& script);
  // The records of the listed ids in list order; an id whose script can no longer be loaded
  // is left out.
  static QList<Record> Records(const QStringList& ids);

  TQrScript(QList<Record> records, const QString& printedAt);

private:
  const Record& Current() const;

  QList<Record> records_;
  RptMemoryRows rows_;  // the records' places in records_
};
