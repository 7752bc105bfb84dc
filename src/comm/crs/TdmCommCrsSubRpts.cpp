// The end of a report read: the save, the sub-reports of Time Period and Time Keeping,
// each read from the start with its own command, and the clear of the report flag.
//
// The register's flag is cleared only once the whole poll is saved: a poll that cannot be
// saved stays on the register for the next try, and its blocks are kept in a work file of
// their own. A read that fails after some of its reports were saved (Time Period saves
// itself before its sub-reports) removes what it saved, so a failed poll leaves no rows
// and a retry does not store the same poll twice. A read stopped from outside (Cancel,
// Cancel All, the program's stop, a line that went away) ends the same way, unless its
// clear has gone out: the register may then have emptied its report, and what was saved
// is the only copy of it.
#include "comm/crs/TdmCommCrs.h"

#include "comm/crs/CrsRptCodes.h"
#include "model/CrsRptParams.h"
#include "model/PendingClears.h"
#include "model/PollAutoExport.h"
#include "comm/link/TSclDataPacket.h"
#include "model/tEcrRpt.h"
#include "store/streaming/StreamErrors.h"
#include "store/streaming/StreamRegistry.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStringList>
#include <QTimer>

// A save that fails fails the read, which takes back what it saved before at once: the
// line of the failure (a full disk, say) then tells what became of the whole read.
bool TdmCommCrs::SaveRptOrFail() {
  try {
    SaveRpt();
    return true;
  } catch (const Exception& e) {
    KeepWorkFile();
    Rpt->DeleteLastPoll();
    AddStatusLine((QStringList{e.Message()} + TakenBackLines(TakeBackSaved())).join(QLatin1Char('\n')), true);
    State = PollFailed;
    return false;
  }
}

// The slot's next transfer would rewrite the blocks of a poll that could not be saved.
void TdmCommCrs::KeepWorkFile() {
  try {
    AddStatusLine(QStringLiteral("Work file kept as ") + WorkFile.Keep(), false);
  } catch (const Exception& e) {
    AddStatusLine(e.Message(), false);
  }
}

bool TdmCommCrs::ReadRptClearing() {
  const int code = Rpt->GetRptCode();
  if (code == CrsRptCodes::TimePeriod || code == CrsRptCodes::TimeKeeping) return ReadRptClearingSub();
  if (Msg != InitMsg) { // back from the clear, whatever its outcome
    ClearEnded(Msg == GotStat);
    State = pollSaved_ ? PollDone : PollFailed;
    return false;
  }
  if (!SaveRptOrFail()) return false;
  if (CrsRptCodes::IsSubRpt(code)) {
    if (ParentRpt) return ReturnToParent();
  } else if (!CrsRptCodes::ClearsInResetOnly(code) || CrsRptParams::IsReset(*Rpt)) {
    ClearSavedPoll();
    return true;
  }
  State = PollDone;
  return false;
}

// The whole poll is saved: the clear's outcome, and anything that goes wrong in it, no
// longer changes the read's (unless what was saved cannot be kept: see KeepSaved).
void TdmCommCrs::ClearSavedPoll() {
  pollSaved_ = true;
  pendingClear_ = std::make_unique<PendingClears::TPending>(ClearedRead());
  ClearRptFlgStep();
}

// The read is whole: what it saved is kept, all of it at once, just before its clear goes
// out, or, for a read without a clear, before the read is taken as done. A program killed
// before this leaves its saves to be removed at its next start, as the register still
// holds the report; one killed after it has kept them, as the register may have emptied
// its report. What cannot be kept is not cleared, and the read fails and removes it: the
// keep before a clear also checks, in its own transaction, that every poll the read saved
// is there and kept, as the clear's command would empty the register of what is not.
bool TdmCommCrs::KeepSaved(PendingClears::TPending* clear, bool* kept) {
  try {
    const auto withKeep = [this, clear] {
      if (WithKeep) WithKeep();
      if (clear) CheckSavedKept();
    };
    const bool any = tEcrRpt::KeepLastPolls(savedRpts_, clear, withKeep);
    if (kept) *kept = any;
    return true;
  } catch (const Exception& e) {
    AddStatusLine(e.Message(), true);
    pollSaved_ = false;
    return false;
  }
}

// Exports and prints what the read saved, once it is kept; an export or a print that fails
// is a line of the session, never a box, which would hold up every line.
void TdmCommCrs::ExportSaved() {
  const PollAutoExport::ScopedLog exportLog([this](const QString& line) { AddStatusLine(line, false); });
  for (tEcrRpt* rpt : savedRpts_) {
    try {
      rpt->ExportLastPoll();
    } catch (const Exception& e) {
      AddStatusLine(e.Message(), false);
    }
  }
}

// Time Period and Time Keeping: saved first, then their sub-reports, then the clear.
bool TdmCommCrs::ReadRptClearingSub() {
  const bool timePeriod = Rpt->GetRptCode() == CrsRptCodes::TimePeriod;
  switch (Msg) {
  case InitMsg:
    if (!SaveRptOrFail()) return false;
    Msg = DoneMsg;
    SubRptBit = 1;
    timePeriod ? SubRptStep() : ClkPnchsStep();
    return true;
  case DoneMsg:
    if (timePeriod && SubRptBit < 17) {
      SubRptStep();
      return true;
    }
    if (timePeriod || CrsRptParams::IsReset(*Rpt)) {
      ClearSavedPoll();
    } else {
      State = PollDone;
      CallStep();
    }
    return true;
  default: // back from the clear, whatever its outcome
    ClearEnded(Msg == GotStat);
    State = pollSaved_ ? PollDone : PollFailed;
    return false;
  }
}

// Back to the parent's read after a sub-report, saved or without data.
bool TdmCommCrs::ReturnToParent() {
  Rpt = ParentRpt;
  ParentRpt = nullptr;
  Msg = DoneMsg;
  State = PollClearing;
  CallStep();
  return true;
}

void TdmCommCrs::SaveRpt() {
  const auto closed = qScopeGuard([this] { WorkFile.Close(); });
  AddStatusLine(QStringLiteral("Saving Report to Database "), false);
  WriteBlockCount();
  // Held until the whole read is saved and kept; printed and exported then.
  const QScopedValueRollback later(Rpt->KeptLater, true);
  Rpt->ReadBlockFile(WorkFile.File());
  savedRpts_.push_back(Rpt);
  savedIds_.append(Rpt->LastSavedPollIds());
  AddStatusLine(QStringLiteral("Save Completed"), false);
}

// Reads the next sub-report the request asks for; after the last, the clear.
void TdmCommCrs::SubRptStep() {
  const int wanted = CrsRptParams::SubRptMask(*Rpt);
  for (const CrsRptCodes::SubRpt& sub : CrsRptCodes::TimePeriodSubRpts()) {
    if (sub.bit < SubRptBit) continue;
    SubRptBit = quint8(sub.bit * 2);
    if (!(wanted & sub.bit)) continue;
    if (StartSubRpt(sub.className)) CallStep();
    return;
  }
  SubRptBit = 32;
  CallStep();
}

void TdmCommCrs::ClkPnchsStep() {
  if (CrsRptParams::SubRptMask(*Rpt) != 0 && !StartSubRpt(CrsRptCodes::ClockPunches().className)) return;
  CallStep();
}

// A new report object of the class, owned by the parent's driver and reading the parent's
// registers, becomes Rpt in PollInit. A class this program does not have fails the read.
bool TdmCommCrs::StartSubRpt(const char* className) {
  const QString name = QString::fromLatin1(className);
  const TClass* cls = nullptr;
  try {
    cls = &ClassByName(name);
  } catch (const EClassNotRegistered&) {
  }
  if (!cls || !cls->InheritsFrom(tEcrRpt::StaticClass()) || cls->IsAbstract()) {
    AddStatusLine(QStringLiteral("Report not available for this register: ") + name, true);
    State = PollFailed;
    CallStep();
    return false;
  }
  std::unique_ptr<tEcrRpt> sub = Rpt->NewSubRpt(*cls); // the parent's kind: decoded or kept as blocks
  // Stored with the read and exported from the stored polls, never into the read's export
  // file: programs that read that file sum it, and Time Period's sub-reports share its table.
  CrsRptParams::SetRange(*sub, CrsRptParams::RangeFirst(*Rpt), CrsRptParams::RangeLast(*Rpt));
  ParentRpt = Rpt;
  Rpt = sub.get();
  subRpts_.push_back(std::move(sub));
  State = PollInit;
  return true;
}

void TdmCommCrs::EndReadRpt() {
  if (!Busy()) return; // stopped while the step ran: TransferStopped ends the read
  ClearEnded(false); // a step that raised in the clear never saw its end
  if (pollSaved_) State = PollDone;
  if (State == PollDone && !KeepSaved()) State = PollFailed; // a read without a clear is kept here
  const bool done = State == PollDone;
  if (!done) ShowStatusMsg(QStringLiteral("F"));
  TmrBlock->stop();
  Disable({scpBlk, scpEot, scpNak});
  CloseRead(!done);
  EndTransfer(done ? MpmSuccessfull : MpmFailed);
  TraceMark(QStringLiteral("ReadRptCmplt-") + PollStateName(State));
}

// What a read saved and cannot take back (a disk without room refuses the removal as it
// refused the save) stays marked as not kept, for the next start of a program to remove.
QString TdmCommCrs::LeftText(const TakenBack& takenBack) {
  return QStringLiteral("The polls the read saved could not be removed now and are removed at the next start: ") +
         takenBack.left.join(QLatin1String(", "));
}

QStringList TdmCommCrs::TakenBackLines(const TakenBack& takenBack) {
  QStringList lines;
  if (!takenBack.removed.isEmpty())
    lines << QStringLiteral("The polls the read saved before are removed: ") + takenBack.removed.join(QLatin1String(", "));
  if (!takenBack.left.isEmpty()) lines << LeftText(takenBack) << takenBack.errors;
  return lines;
}

void TdmCommCrs::TransferStopped() {
  if (endTransfer_ == &TdmCommCrs::EndGetPrg) return ReceiveStopped();
  if (endTransfer_ != &TdmCommCrs::EndReadRpt) return;
  if (!savedRpts_.empty())
    AddStatusLine(clearSent_ ? QStringLiteral("The read was stopped after its clear was sent: what it saved is kept")
                             : QStringLiteral("The read was stopped: what it saved is removed"),
                  false);
  keptWhenStopped_ = clearSent_ && !savedRpts_.empty();
  if (!clearSent_) pendingClear_.reset(); // what it saved is removed: nothing stays to be told of
  ClearEnded(false);
  CloseRead(!clearSent_);
}

void TdmCommCrs::CloseRead(bool removeSaved) {
  WorkFile.Close();
  if (ParentRpt) Rpt = ParentRpt;
  ParentRpt = nullptr;
  ForgetSubRpts(removeSaved);
}

void TdmCommCrs::ForgetSubRpts(bool failed) {
  if (failed) {
    const TakenBack takenBack = TakeBackSaved();
    for (const QString& error : takenBack.errors) AddStatusLine(error, true);
    if (!takenBack.left.isEmpty()) AddStatusLine(LeftText(takenBack), false);
  } else if (KeepSaved()) {
    ExportSaved();
  }
  savedRpts_.clear();
  subRpts_.clear();
}

TdmCommCrs::TakenBack TdmCommCrs::TakeBackSaved() {
  TakenBack takenBack;
  savedIds_.clear();
  for (auto it = savedRpts_.rbegin(); it != savedRpts_.rend(); ++it) {
    try {
      (*it)->DeleteLastPoll();
      takenBack.removed.prepend((*it)->GetRptName());
    } catch (const Exception& e) {
      takenBack.left.prepend((*it)->GetRptName());
      if (!takenBack.errors.contains(e.Message())) takenBack.errors.prepend(e.Message()); // a full disk refuses each alike
    }
  }
  savedRpts_.clear();
  return takenBack;
}
