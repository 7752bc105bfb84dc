#pragma once
// A listing of stored things (scripts, schedules) as a band report on a letter page in
// portrait, laid out in form pixels (a page 1056 high, no margins): the page header holds
// the title, the date and time it was printed at the left, the page number at the right and
// the column headings over a rule; then one detail band a row, as high as the row, with its
// cells beside its lines. Bands never split, so a row that no longer fits on a page starts
// the next one. No rows, no pages.
//
// A row is 32 high with its first line and grows by 17 a line. It stops growing at 57
// lines: a thing with more ends with the line "More Events Not Listed." (one of exactly 57
// shows them all and no such line).
#include "reports/engine/RptMemoryRows.h"
#include "reports/engine/RptReport.h"

#include <QList>
#include <QString>
#include <QStringList>

class TQrLinesListing : public RptReport {
public:
  static constexpr int kHeaderHeight = 55; // title, printing time, page number, headings
  static constexpr int kRecordHeight = 32; // a row with one line
  static constexpr int kLineHeight = 17;
  static constexpr int kMaxLines = 57;

  struct Column {
    QString heading;
    double left;
    double width;
  };
  struct Row {
    QStringList cells; // one a column
    QStringList lines; // then the "more" line when cut short
    int height = kRecordHeight;
  };

  static QString MoreText(); // "More Events Not Listed."
  // The row of the cells and lines, cut at kMaxLines.
  static Row MakeRow(QStringList cells, const QStringList& lines);

protected:
  TQrLinesListing(const QString& name, const QString& title, QList<Column> columns, Column lines, QList<Row> rows,
                  const QString& printedAt);

private:
  const Row& Current() const;

  QList<Row> rows_;
  RptMemoryRows places_; // the rows' places in rows_
};
