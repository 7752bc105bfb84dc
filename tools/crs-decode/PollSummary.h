#pragma once
// What a save added to the data folder: the polls stored since the summary was made (the
// AllPolls rows past the last Poll Id then), each with its report table and the rows it
// holds there.
//
// The summary is read after the save is committed, so it never fails: a folder that cannot
// be read back (a damaged table, say) must not make a saved poll look lost. What cannot be
// read is left out and said in the warnings.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>

class tEcr;
class tEcrRpt;

struct SavedPoll {
  qint32 pollId = 0;
  QString rptClass;
  QString rptName;
  QString table; // empty: the report keeps no table of its own
  qint64 rows = 0; // -1: not counted

  // "Poll Id 3: Coupon (tEcrRptCrs3000Coupon), 181 rows in tEcrRptCrs3000Coupon"
  QString Line() const;
};

class PollSummary {
public:
  // Opens AllPolls of the data folder (made when missing) and remembers its last Poll Id;
  // raises the engine's error when it cannot.
  PollSummary();

  // The polls stored since, in Poll Id order; the driver gives the report classes' tables.
  // When AllPolls cannot be read, the poll the report saved stands alone, its rows not
  // counted.
  QList<SavedPoll> NewPolls(tEcr& driver, const tEcrRpt& saved);

  // The poll's rows of its table as text: the column names, then one line a row, the
  // values tab-separated (control characters as \xNN). Empty when they cannot be read.
  QStringList RowsText(const SavedPoll& poll);

  // Why parts of the summary are missing, one line each.
  const QStringList& Warnings() const { return warnings_; }

private:
  QList<SavedPoll> ReadNewPolls() const;
  void CountRows(tEcr& driver, SavedPoll& poll);

  qint32 lastBefore_ = 0;
  QStringList warnings_;
};
