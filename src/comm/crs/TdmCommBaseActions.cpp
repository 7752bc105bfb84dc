// Performing an action: the driver's own program or report takes the action's parameters
// and is transferred.
#include "comm/crs/TdmCommBase.h"

#include "comm/actions/tActnPrgRec.h"
#include "comm/actions/tActnPrgSnd.h"
#include "comm/actions/tActnRpt.h"

#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "store/containers/TArray.h"

namespace {
// Each of the kParamCount integer and component parameters is copied index by index, overwriting
// what the target held.
void CopyParams(const tEcrFnct& from, tEcrFnct& to) {
  for (int i = 0; i < tEcrFnct::kParamCount; ++i) {
    to.SetIntParam(i, from.GetIntParam(i));
    to.SetCompParam(i, from.GetCompParamValue(i));
  }
}

// The driver's report of the same name, found as its report list compares reports.
tEcrRpt* FindRptLike(const tEcr& driver, const tEcrRpt& rpt) {
  // The report list's own comparison finds the index; with no list the index is 0, and only a
  // positive index returns a driver report.
  const qint32 index = driver.Rpts() ? driver.Rpts()->IndexOf(&rpt) : 0;
  return index > 0 ? driver.Rpt(index) : nullptr;
}
} // namespace

void TdmCommBase::PerformActn(tActn& action) {
  EndEarlierTransfer(); // before the action's options reach a report still being read
  const TClass& kind = action.ClassType();
  // Action kinds are told apart by exact class identity, so only these classes themselves match,
  // not classes derived from them.
  const bool send = &kind == &tActnPrgSnd::StaticClass();
  if (send || &kind == &tActnPrgRec::StaticClass()) {
    const tEcrPrg* prg = static_cast<tActnPrg&>(action).Prg();
    return prg ? PerformPrgActn(*prg, send) : ActnUnavailable(QStringLiteral("No program to transfer: ") + action.DispTitle());
  }
  if (&kind == &tActnRpt::StaticClass()) {
    tEcrRpt* rpt = static_cast<tActnRpt&>(action).Rpt();
    if (!rpt) return ActnUnavailable(QStringLiteral("No report to poll: ") + action.DispTitle());
    // The action's export options go onto its report first; PerformRptActn then copies them again
    // onto the driver's matching report.
    rpt->AutoReport = action.AutoReport;
    rpt->AutoExport = action.AutoExport;
    rpt->AppendExport = action.AppendExport;
    rpt->ExportFile = action.ExportFile;
    return PerformRptActn(*rpt);
  }
  // Any other action class is logged and then failed like an unavailable one.
  LogLine(QStringLiteral("Action not implemented, [This should be an exceptions]"));
  FailActn();
}

void TdmCommBase::PerformPrgActn(const tEcrPrg& actnPrg, bool send) {
  const tEcr* driver = Machine ? Machine->Ecr() : nullptr;
  // The driver's program is looked up by the action program's class name; its parameters are then
  // overwritten with the action's before the transfer.
  tEcrPrg* prg = driver ? driver->FindPrgByClass(actnPrg.ClassName()) : nullptr;
  if (!prg) return ActnUnavailable(QStringLiteral("Program not available for this register: ") + actnPrg.GetPrgName());
  CopyParams(actnPrg, *prg);
  send ? SendPrg(*prg) : ReceivePrg(*prg);
}

void TdmCommBase::PerformRptActn(const tEcrRpt& actnRpt) {
  const tEcr* driver = Machine ? Machine->Ecr() : nullptr;
  tEcrRpt* rpt = driver ? FindRptLike(*driver, actnRpt) : nullptr;
  if (!rpt) return ActnUnavailable(QStringLiteral("Report not available for this register: ") + actnRpt.GetRptName());
  CopyParams(actnRpt, *rpt);
  rpt->AutoReport = actnRpt.AutoReport;
  rpt->AutoExport = actnRpt.AutoExport;
  rpt->AppendExport = actnRpt.AppendExport;
  rpt->ExportFile = actnRpt.ExportFile;
  PollRpt(*rpt);
}

// The line is added to the status, and the action then ends as failed.
void TdmCommBase::ActnUnavailable(const QString& line) {
  AddStatusLine(line, true);
  FailActn();
}

// A transfer is opened only to end it at once as refused and failed, so a failed action ends
// through the same path as a real transfer.
void TdmCommBase::FailActn() {
  BeginTransfer();
  Refuse();
  State = PollFailed;
  EndTransfer(MpmFailed);
}
