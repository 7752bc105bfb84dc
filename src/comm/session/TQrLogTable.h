#pragma once
// The "Log Table" listing of the communication log as a band report on a letter page in
// portrait: the page header holds the title at 20 points, the date and time it was printed
// at the left and the page number at the right, then the nine column headings in bold; a
// detail band a log row at 8 points, 54 to a page. An empty log still gives one page with
// its title and headings.
#include "reports/engine/RptMemoryRows.h"
#include "reports/engine/RptReport.h"

#include <QList>
#include <QStringList>

class TTable;

class TQrLogTable final : public RptReport {
public:
  // The rows a page of the listing holds.
  static constexpr int kRowsPerPage = 54;

  static const QStringList& Headings();
  // Every row of the table from the first, in the order of the current index: ID, Result,
  // MachineID, StoreNumber, MachineNumber, CommType, StartTime, EndTime, Duration as text,
  // the times as every window shows a date-time.
  static QList<QStringList> Rows(TTable& table);

  TQrLogTable(const QList<QStringList>& rows, const QString& printedAt);

private:
  RptMemoryRows rows_;
};
