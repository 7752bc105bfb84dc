#include "app/TMainActivation.h"

#include "platform/sys/TWaitMessage.h"
#include "comm/jobs/tHistory.h"
#include "comm/session/TCommLogRow.h"
#include "model/ConsolidatedPolls.h"
#include "model/EarlierReportTables.h"
#include "model/StoppedReads.h"
#include "model/MachineList.h"
#include "platform/sys/Exception.h"
#include "platform/sys/Termination.h"

#include <QCoreApplication>
#include <QStringList>

#include <functional>

TMainActivation::~TMainActivation() {
  if (!HistoryExists()) return;
  if (starter_) TheHistory().SetSessionStarter(nullptr);
  if (queueMessages_) TheHistory().SetNoticeSink(nullptr);
}

void TMainActivation::Tell(const QStringList& lines) {
  if (!lines.isEmpty() && startMessages_) startMessages_(lines.join(QStringLiteral("\n\n")));
}

void TMainActivation::Activate() {
  if (TerminationRequested() || QCoreApplication::closingDown()) return;
  if (firstActivation_) {
    firstActivation_ = false;
    FirstActivation();
  }
  if (notice_) notice_(QLatin1String(kNotice));
}

namespace {
// What an earlier run left is tidied up at the start; what cannot be is logged, and the
// program starts all the same.
void TidyUp(const char* failure, const std::function<void()>& work) {
  try {
    work();
  } catch (const Exception& e) {
    qWarning("%s: %s", failure, qUtf8Printable(e.Message()));
  }
}
} // namespace

void TMainActivation::FirstActivation() {
  const TWaitMessage wait{QLatin1String(kWaitText)};
  if (!InitMachineFile()) return; // the user has been told; the program ends
  tHistory& history = TheHistory();
  if (starter_) history.SetSessionStarter(starter_);
  if (queueMessages_) history.SetNoticeSink(queueMessages_);
  if (!history.GetPendingList().isEmpty()) history.FailPending();
  // The log rows of the sessions the last run left get their ends; rows that cannot be
  // written now are left for a later start.
  TidyUp("The rows of the communication log that the last run left without an end could not be ended",
         [] { TCommLogRow::EndLeftRows(); });
  // A consolidation the last run stopped in left its temporary poll behind, a read stopped
  // before it was whole the polls it had saved, and one stopped before the register was
  // seen to clear its report the record of that clear. The last two are told to the user
  // too: the polls of a register are gone, or its report may be stored again.
  TidyUp("The consolidated polls left by an earlier run could not be removed", [] { ConsolidatedPolls::RemoveLeftOver(); });
  Tell(StoppedReads::TakeLeftOver());
  // Before any window holds a report table open.
  TidyUp("The report tables of an earlier version could not be widened", [] { EarlierReportTables::Widen(); });
  // A job a menu queued while the jobs of the last run were loading waited for the starter.
  if (starter_) history.StartWaitingPorts();
}
