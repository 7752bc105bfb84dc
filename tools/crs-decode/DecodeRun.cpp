/*
 * Runs one decode of a work file. Exec checks that the file exists, chooses the folder (the data
 * folder, or for a dry run a temporary one that is deleted when Exec leaves its scope) and maps
 * exceptions to exit statuses. Decode builds a machine with the chosen driver class, picks the
 * report, checks the work file and reads it as a block file. PrintSaved then lists new polls on
 * out and warnings on err.
 */
#include "DecodeRun.h"

#include "PollDataFolder.h"
#include "PollSummary.h"
#include "RptChoice.h"
#include "WorkFileCheck.h"

#include "model/tEcr.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "store/streaming/StreamRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// out and err are borrowed streams; DecodeRun never closes them.
DecodeRun::DecodeRun(const DecodeOptions& options, std::FILE* out, std::FILE* err) : options_(options), out_(out), err_(err) {}

void DecodeRun::Print(std::FILE* to, const QString& line) const {
  // Each line goes out in the local 8-bit encoding and is flushed at once, so lines on out and err
  // keep their order when both reach one terminal.
  std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), to);
  std::fflush(to);
}

int DecodeRun::Exec() {
  if (!QFileInfo(options_.workFile).isFile()) {
    Print(err_, QStringLiteral("crs-decode: No work file %1").arg(options_.workFile));
    return 1;
  }
  try {
    if (!options_.dryRun) return Decode(options_.dataDir);
    // temp is destroyed once Decode returns, taking the dry run's saved data with it.
    QTemporaryDir temp;
    if (!temp.isValid()) throw EDataFolder(QStringLiteral("Cannot make a temporary folder: %1").arg(temp.errorString()));
    return Decode(temp.path());
  } catch (const ENoDecoder& e) {
    Print(err_, QStringLiteral("crs-decode: ") + e.Message());
    return 2;
  } catch (const Exception& e) {
    Print(err_, QStringLiteral("crs-decode: ") + e.Message());
    return 1;
  }
}

int DecodeRun::Decode(const QString& folder) {
  const PollDataFolder data(folder);
  tMachine machine;
  machine.MachineId = options_.machineId;
  machine.StoreNumber = options_.storeNumber;
  machine.SetEcr(tEcr::New(ClassByName(options_.romClass), &machine));
  tEcr& driver = *machine.Ecr();
  const std::unique_ptr<tEcrRpt> report = RptChoice::ByName(driver, options_.report);
  PollSummary summary;
  QFile file(options_.workFile);
  try {
    QFile checked(options_.workFile);
    // A failed check or read prints the report's name and the reason, and returns 1 before any
    // poll is printed.
    WorkFileCheck::Check(checked);
    report->ReadBlockFile(file);
  } catch (const Exception& e) {
    Print(err_, QStringLiteral("crs-decode: %1 not saved: %2").arg(report->GetRptName(), e.Message()));
    return 1;
  }
  PrintSaved(summary, driver, *report);
  return 0;
}

// The save is committed: what follows only tells of it, and a part it cannot tell is a
// warning, never a failure.
void DecodeRun::PrintSaved(PollSummary& summary, tEcr& driver, const tEcrRpt& report) const {
  // In a dry run each poll's line is followed by its rows as text.
  const QList<SavedPoll> polls = summary.NewPolls(driver, report, {report.LastSavedPollIds()});
  for (const SavedPoll& poll : polls) {
    Print(out_, poll.Line());
    if (!options_.dryRun) continue;
    for (const QString& line : summary.RowsText(poll)) Print(out_, line);
  }
  // The no-poll note is printed only when there are neither polls nor warnings.
  if (polls.isEmpty() && summary.Warnings().isEmpty())
    Print(out_, QStringLiteral("No poll stored (the work file holds no poll header)"));
  for (const QString& warning : summary.Warnings()) Print(err_, QStringLiteral("crs-decode: Warning: ") + warning);
}
