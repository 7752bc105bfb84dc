#pragma once
// A listing of stored things (scripts, schedules) as a band report on a letter page in
// portrait, laid out in form pixels (a page 816 wide and 1056 high, places given on the
// page whatever its margins): the page header holds
// the title, the date and time it was printed at the left, the page number at the right and
// the column headings over a rule; then one detail band a row, as high as the row, with its
// cells beside its lines. Bands never split, so a row that no longer fits on a page starts
// the next one. No rows, no pages.
//
// A row is as high as its listing's record with its first line (32 unless the listing
// says otherwise) and grows by 17 a line. It stops growing once its
// height and 34 would pass the page's printable height less 50: at 57 lines on a page
// without margins. A thing with more ends with the line "More Events Not Listed." (one of
// exactly as many shows them all and no such line).
#include "reports/engine/RptMemoryRows.h"
#include "reports/engine/RptReport.h"

#include <QList>
#include <QString>
#include <QStringList>

class TQrLinesListing : public RptReport {
public:
  static constexpr int kHeaderHeight = 55; // title, printing time, page number, headings
  static constexpr int kRecordHeight = 32; // a row with one line, unless the listing's own
  static constexpr int kLineHeight = 17;
  static constexpr int kMaxLines = 57; // on a page without margins

  struct Column {
    QString heading;
    double left;
    double width;
    bool fixedPitch = false; // letters of one width, so that padded lines keep their columns
  };
  struct Row {
    QStringList cells; // one a column
    QStringList lines; // then the "more" line when cut short
    int height = kRecordHeight;
  };

  static QString MoreText(); // "More Events Not Listed."
  // The lines a row holds before it is cut, on a page with the margin (mm) on every side.
  static int MaxLines(double marginMm);
  // The row of the cells and lines, cut at maxLines, recordHeight high with one line.
  static Row MakeRow(QStringList cells, const QStringList& lines, int maxLines = kMaxLines,
                     int recordHeight = kRecordHeight);

protected:
  // The page has the margin (in mm) on every side.
  TQrLinesListing(const QString& name, const QString& title, QList<Column> columns, Column lines, QList<Row> rows,
                  const QString& printedAt, double marginMm = 0, int recordHeight = kRecordHeight);

private:
  const Row& Current() const;

  QList<Row> rows_;
  RptMemoryRows places_; // the rows' places in rows_
};
