// The browser's export and consolidation.
#include "reports/forms/TfrmAllPolls.h"

#include "model/ZeroSkip.h"
#include "model/tEcrRpt.h"
#include "platform/engine/TQuery.h"
#include "platform/sys/Exception.h"
#include "platform/sys/Prompter.h"
#include "reports/AllPollsExport.h"
#include "reports/ConsolidationRanges.h"
#include "reports/PollConsolidation.h"
#include "reports/RptPollReport.h"
#include "reports/forms/PollExportFile.h"
#include "reports/forms/TfrmConsolidate.h"
#include "reports/forms/TfrmStatus.h"

#include <QCheckBox>

namespace {
// Looks up the poll's Report Name in the AllPolls table of the report's database, with the id
// bound as a parameter; the result is empty when no row matches.
QString ReportNameOf(const tEcrRpt& report, qint32 pollId) {
  TQuery query(report.GetDataBaseName());
  query.Exec(QStringLiteral("SELECT \"Report Name\" FROM \"AllPolls\" WHERE \"Poll Id\" = ?"), {pollId});
  return query.Next() ? query.Value(0).toString() : QString();
}

void ShowError(const Exception& e) { Prompter::ShowMessage(e.Message(), Prompter::Kind::Error); }
} // namespace

void TfrmAllPolls::btnExportClick() {
  QList<qint32> polls = SelectedPollIds();
  // As in DeleteClick, one selected row counts as none and the current poll is exported instead.
  // An empty file name from PollExportFile::Ask ends the export with no message.
  if (polls.size() < 2) polls = {CurrentPollId()};
  polls.removeAll(0);
  if (polls.isEmpty()) return;
  const QString file = PollExportFile::Ask(this);
  if (file.isEmpty()) return;
  try {
    Prompter::ShowMessage(AllPollsExport::Export(polls, file));
  } catch (const Exception& e) {
    ShowError(e);
  }
}

// The refusal reads the current row, selected or not; then a consolidation needs a row
// the user selected, not only the one the grid stands on.
void TfrmAllPolls::btnConsClick() {
  const qint32 pollId = CurrentPollId();
  try {
    const RptPollClasses classes = RptPollReport::ClassesOf(pollId);
    if (ConsolidationRefusal::Refused(classes.driverClass, classes.reportClass)) {
      Prompter::ShowMessage(PollConsolidation::RefusalText());
      return;
    }
    if (pollId <= 0 || SelectedPollIds().isEmpty()) {
      Prompter::ShowMessage(QStringLiteral("No Reports selected.\r\rYou must click on a report\rbefore consolidating."));
      return;
    }
    Consolidate(pollId, classes);
  } catch (const Exception& e) {
    ShowError(e);
  }
  // The list is read again whether the consolidation ran, was refused or failed, and the grid
  // keeps the poll it stood on.
  Reload(pollId);
}

void TfrmAllPolls::Consolidate(qint32 pollId, const RptPollClasses& classes) {
  TfrmConsolidate ranges(this);
  // Cancelling the ranges dialog ends the consolidation before any status window is shown.
  if (ranges.exec() != QDialog::Accepted) return;
  TfrmStatus status(this);
  status.show();
  status.ShowStep(QStringLiteral("Starting Consolidation..."));
  ZeroSkip = zeroSkip_->isChecked();
  status.ShowStep(QStringLiteral("Retrieving Report Object..."));
  const RptPollReport report(classes);
  tEcrRpt& rpt = report.Report();
  // The consolidation is named after the Report Name of the poll the browser stood on.
  PollConsolidation run(rpt, classes.driverClass, ReportNameOf(rpt, pollId), &status);
  // The callback gets a consolidated poll's id and previews it. When Export To File was ticked, it
  // asks for a file for that poll and exports it in Consolidated mode; an empty file name skips
  // the export.
  const auto outcome = run.Run(ranges.Ranges(), [&](qint32 consolidated) {
    rpt.Present(false, consolidated);
    if (!ranges.ExportToFile()) return;
    status.ShowStep(QStringLiteral("Preparing To Export..."));
    const QString file = PollExportFile::Ask(this);
    if (!file.isEmpty())
      Prompter::ShowMessage(AllPollsExport::Export({consolidated}, file, AllPollsExport::Mode::Consolidated));
  });
  if (outcome == PollConsolidation::Outcome::NoPolls) Prompter::ShowMessage(PollConsolidation::NoPollsText());
  if (outcome == PollConsolidation::Outcome::Differs) Prompter::ShowMessage(run.DifferenceText());
}
