#pragma once
// What a save added to the data folder: the polls it stored (the AllPolls rows of the
// "Poll Id" ranges the save gives, as far as they are still there), each with its report
// table and the rows it holds there. Polls another program saved into the same folder
// meanwhile are not this save's, and are left out.
//
// The summary is read after the save is committed, so it never fails: a folder that cannot
// be read back (a damaged table, say) must not make a saved poll look lost. What cannot be
// read is left out and said in the warnings.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <utility>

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
  // The first and last "Poll Id" of what one save stored.
  using PollIds = std::pair<qint32, qint32>;

  // Opens AllPolls of the data folder (made when missing); raises the engine's error when
  // it cannot.
  PollSummary();

  // The polls of the saves' ranges, in their order; the driver gives the report classes'
  // tables. When AllPolls cannot be read, the poll the report saved stands alone, its rows
  // not counted.
  QList<SavedPoll> NewPolls(tEcr& driver, const tEcrRpt& saved, const QList<PollIds>& stored);

  // The poll's rows of its table as text: the column names, then one line a row, the
  // values tab-separated (control characters as \xNN). Empty when they cannot be read.
  QStringList RowsText(const SavedPoll& poll);

  // Why parts of the summary are missing, one line each.
  const QStringList& Warnings() const { return warnings_; }

private:
  static QList<SavedPoll> ReadPolls(const QList<PollIds>& stored);
  void CountRows(tEcr& driver, SavedPoll& poll);

  QStringList warnings_;
};
