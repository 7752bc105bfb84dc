/*
 * Carries out the main window's commands. Queue jobs go to the history queue, and forms open
 * through the form registry from a default-built request. The machine, script and schedule
 * commands first let the user pick what to act on. A cancelled pick, a machine without a driver or
 * a missing schedule service ends the command quietly, with nothing done.
 */
#include "app/TdmEffector.h"

#include "app/IScheduleService.h"
#include "app/setup/SetupForms.h"
#include "comm/jobs/tHistory.h"
#include "comm/scripts/ScrptList.h"
#include "comm/scripts/tScrpt.h"
#include "comm/session/MachineWriteBack.h"
#include "comm/session/CommLogForms.h"
#include "model/MachineList.h"
#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "model/tMachine.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/HelpRequest.h"
#include "platform/sys/HelpTopics.h"
#include "reports/InvtUpdtForms.h"
#include "reports/RptForms.h"

namespace {
// Default-builds the form's request and hands it to the registry; what Show returns is dropped.
template <class R>
void ShowForm() {
  R request;
  FormRegistry::Show(request);
}

} // namespace

TdmEffector::TdmEffector() = default;
TdmEffector::~TdmEffector() = default;

void TdmEffector::PromptedPoll() { TheHistory().QueuePrompted(); }

void TdmEffector::PollAScript() {
  // The machine and the script are owned here and freed when the command ends.
  const std::unique_ptr<tMachine> machine = SelectMachine(false);
  if (!machine) return;
  const std::unique_ptr<tScrpt> script = SelectScrpt(machine.get(), machine->Ecr(), false);
  if (!script) return;
  script->RunScrpt(*machine, false, {}, false, false, QString(), false, QStringLiteral("User"));
}

void TdmEffector::PollASchedule() {
  // Without a schedule service nothing is offered; a chosen schedule is moved into Run, which
  // takes ownership of it.
  IScheduleService* service = ScheduleService();
  if (!service) return;
  if (std::unique_ptr<ISchedule> schedule = service->SelectSchedule(0)) service->Run(std::move(schedule), 0);
}

void TdmEffector::SaveAPrg() { TheHistory().QueueSaveAPrg(); }
void TdmEffector::SaveSelectedPrgs() { TheHistory().QueueSavePrgs(); }
void TdmEffector::SaveAllPrg() { TheHistory().QueueSaveAll(); }
void TdmEffector::SendAPrg() { TheHistory().QueueSendAPrg(); }
void TdmEffector::SendSelectedPrgs() { TheHistory().QueueSendPrgs(); }
void TdmEffector::SendAllPrg() { TheHistory().QueueSendAll(); }

void TdmEffector::TestFm() {
  const std::unique_ptr<tMachine> machine = SelectMachine(false);
  if (!machine || !machine->Ecr()) return;
  MachineWriteBack writeBack(*machine);
  // The user picks programs one after another, and each pass maintains one; the loop ends when the
  // pick returns none.
  while (std::unique_ptr<tEcrPrg> program = machine->Ecr()->SelectAPrg(tEcr::ModeMaint)) {
    // The chosen program is a copy: it is put back under the machine's driver, so that its
    // windows reach the machine's other programs and its per-machine settings.
    program->SetOwner(machine->Ecr());
    program->Maintain();
    // What the edits stamped goes into the stored machine, where Edit ECR reads it.
    if (tEcrPrg* kept = machine->Ecr()->FindPrgByClass(program->ClassName())) kept->SetLastSvd(program->LastSvd());
    // Each pass merges the machine into the write-back started before the loop, so there is one
    // merge per program maintained.
    writeBack.Merge(*machine);
  }
}

// The chosen machine is kept in machine_, replacing and freeing the one held before; a cancelled
// pick leaves it empty.
void TdmEffector::DoMachineMaint() { machine_ = SelectMachine(true); }

void TdmEffector::ScriptMaint() {
  const std::unique_ptr<tMachine> machine = SelectMachine(false);
  if (!machine) return;
  SelectScrpt(machine.get(), machine->Ecr(), true);
}

void TdmEffector::DoSchedMaint() {
  // The schedule returned here is not used and is freed at once.
  if (IScheduleService* service = ScheduleService()) service->SelectSchedule(1);
}

void TdmEffector::EditCalendar() {
  if (IScheduleService* service = ScheduleService()) service->EditCalendar();
}

void TdmEffector::DoReports() { ShowForm<AllPollsRequest>(); }
void TdmEffector::DoFileNames() { ShowForm<PreferencesRequest>(); }
void TdmEffector::DoExports() { ShowForm<InvtUpdtRequest>(); }
void TdmEffector::SetupCommPort() { ShowForm<CommSetupRequest>(); }
void TdmEffector::ShowLog() { ShowForm<ViewCommLogRequest>(); }
void TdmEffector::ShowHistory() { TheHistory().ShowQueue(QStringLiteral("History")); }
void TdmEffector::ShowAbout() { ShowForm<AboutRequest>(); }
void TdmEffector::ShowHelp() { ShowHelpTopic(HelpTopics::Contents); }
