// The clear of a report read, from the keep before its command to its end. The polls are
// kept and the clear recorded as pending in one transaction, so that a program stopped
// before the clear's end leaves a record the next start names. A clear the register took
// ends the record. One it did not take is said in a line (the read stays successful, but
// the register still holds the report's totals), its record is marked so, and the record
// ends once the session's log holds the line: a program stopped meanwhile leaves the
// record, and the next start names the read in the words of its mark.
#include "comm/crs/TdmCommCrs.h"

#include "comm/crs/TProgressLines.h"
#include "model/PendingClears.h"
#include "model/UnkeptPolls.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "platform/engine/TSession.h"
#include "platform/sys/Exception.h"

#include <algorithm>

PendingClears::TRead TdmCommCrs::ClearedRead() const {
  return {Machine ? Machine->MachineId : QString(), Rpt->GetRptName(), savedIds_};
}

// A read that stored no poll (its reports kept as blocks) has no database to look in.
void TdmCommCrs::CheckSavedKept() const {
  const bool stored = std::any_of(savedIds_.begin(), savedIds_.end(), [](const auto& ids) { return ids.second >= ids.first; });
  if (stored) UnkeptPolls::CheckKept(TSession::Default().Database(Rpt->GetDataBaseName()), savedIds_);
}

// Before each sending of the clear command, what the read saved must all be there and
// kept: the clear empties the register of whatever is not. The first sending keeps,
// records and checks in one transaction; a keep that failed, or whose check did, has
// recorded nothing: the read fails and removes what it saved, so nothing stays to be told
// of. A later sending finds nothing more to keep and checks alone; one whose check fails
// is not sent, and the clear ends as one the register did not take or was not seen to.
bool TdmCommCrs::KeepBeforeClear() {
  bool kept = false;
  if (!KeepSaved(pendingClear_.get(), &kept)) {
    pendingClear_.reset();
    return false;
  }
  if (kept) return true;
  try {
    CheckSavedKept();
    return true;
  } catch (const Exception& e) {
    AddStatusLine(e.Message(), true);
    return false;
  }
}

// A taken clear whose record cannot be ended (a full disk: its room given back, the end
// still found none) is said, and its record marked as taken where that can still be
// written, so the next start does not name it as one the register may not have taken; the
// end is tried again with the others'. Where not even the mark can be written, the line
// goes to the log as well (the session's row may find no room either), and the next start
// names the record as one whose end was never recorded.
void TdmCommCrs::ClearEnded(bool taken) {
  if (!pendingClear_) return;
  std::unique_ptr<PendingClears::TPending> clear = std::move(pendingClear_);
  PendingClears::TOutcome outcome = PendingClears::TOutcome::Taken;
  QString said;
  if (taken) {
    try {
      clear->End();
      if (Progress) Progress->Keep();
      return;
    } catch (const Exception& e) {
      said = PendingClears::TakenNotEndedLine(clear->Read(), e.Message());
    }
  } else {
    // A clear that never went out certainly left the report on the register.
    const bool refused = clearRefused_ || !clearSent_;
    outcome = refused ? PendingClears::TOutcome::Refused : PendingClears::TOutcome::Unseen;
    said = PendingClears::NotClearedLine(clear->Read(), refused);
  }
  AddStatusLine(said, false);
  try {
    clear->Mark(outcome);
  } catch (const Exception& e) {
    if (!taken) AddStatusLine(e.Message(), false);
    qWarning("%s", qUtf8Printable(said));
  }
  if (Progress) Progress->Keep();
  EndWhenLogged(std::move(clear));
}

void TdmCommCrs::EndWhenLogged(std::unique_ptr<PendingClears::TPending> clear) {
  clearsToLog_.push_back(std::move(clear));
  if (!Progress || !Progress->HasKeeper()) EndLoggedClears();
}

void TdmCommCrs::EndLoggedClears() {
  for (auto it = clearsToLog_.begin(); it != clearsToLog_.end();) {
    try {
      (*it)->End();
      it = clearsToLog_.erase(it);
    } catch (const Exception& e) {
      qWarning("The record of the clear of the report %s could not be ended, and the next start names it: %s",
               qUtf8Printable((*it)->Read().report), qUtf8Printable(e.Message()));
      ++it;
    }
  }
}
