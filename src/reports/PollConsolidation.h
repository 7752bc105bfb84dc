#pragma once
// A consolidation of stored polls: the polls of the selected poll's report type inside the
// ranges are summed into a temporary poll (a row of AllPolls marked by "Misc Info 3" = -1,
// whose header fields hold the ranges, and its report rows), which the caller previews and
// maybe exports; the temporary poll is removed afterwards on every path, also when the
// preview, the export or the filling of its texts fails. The status, when there is one,
// follows every step. Polls that differ in a number that is not summed (a PLU number, a
// percent) make no consolidation: nothing is written, and the run says which field
// differs, and where.
#include "reports/ConsolidationRanges.h"
#include "reports/ConsolidationSql.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class ConsolidationStatus;
class tEcrRpt;

class PollConsolidation {
public:
  enum class Outcome { Done, NoPolls, Differs };

  // The report object of the selected poll (its table, database and column lists) and the
  // classes stored with that poll.
  PollConsolidation(tEcrRpt& report, const QString& driverClass, const QString& reportName,
                    ConsolidationStatus* status = nullptr);

  static QString RefusalText() { return QStringLiteral("This report cannot be consolidated"); }
  static QString NoPollsText() { return QStringLiteral("No reports of selected type in these ranges."); }

  // The qualifying polls, in Poll Id order.
  QList<qint32> QualifyingPolls(const ConsolidationRanges& ranges) const;
  // Builds the temporary poll and calls use with its Poll Id; NoPolls when no poll
  // qualifies, Differs when the polls differ in a field that is not summed (nothing
  // written in either case). A consolidated row the report table refuses raises
  // EConsolidation, naming the row, and nothing is written.
  Outcome Run(const ConsolidationRanges& ranges, const std::function<void(qint32 pollId)>& use);
  // After Differs: what the user is told, naming each field the polls differ in and the
  // rows where they do.
  const QString& DifferenceText() const { return difference_; }

private:
  // The report's column lists and the scales of its money fields.
  ConsolidationLists Lists(const TTableDef& table) const;
  // The consolidated rows' query, built a field at a time.
  SqlStatement BuildQuery(const TTableDef& table, const ConsolidationRanges& ranges, QList<ConsolidationColumn>& columns);
  // The fields the polls must agree on and do not, told in words; empty when they agree.
  QString Differences(const TTableDef& table, const SqlStatement& polls) const;
  QList<QVariantList> ConsolidatedRows(const SqlStatement& select) const;
  qint32 MakeCnsldtPoll(const TTableDef& table, const ConsolidationRanges& ranges,
                        const QList<ConsolidationColumn>& columns, const QList<QVariantList>& rows);
  void FillCnsldtText(const TTableDef& table, qint32 pollId);
  void RemoveCnsldtPoll(qint32 pollId);
  void Step(const char* text) const;
  void StepProgress() const;

  tEcrRpt& report_;
  QString driverClass_;
  QString reportName_;
  ConsolidationStatus* status_;
  QString difference_;
};
