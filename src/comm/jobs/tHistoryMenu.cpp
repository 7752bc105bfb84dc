// The job queue's menu operations and the follow-up offered after a single job.
#include "comm/jobs/tHistory.h"

#include "comm/actions/tActnPrgRec.h"
#include "comm/actions/tActnPrgSnd.h"
#include "comm/actions/tActnRpt.h"
#include "comm/jobs/JobProgress.h"
#include "comm/jobs/MenuJobNames.h"
#include "comm/jobs/SendAllChoice.h"
#include "model/MachineList.h"
#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "model/tEcrRpt.h"
#include "model/tMachine.h"
#include "platform/sys/PumpDelay.h"

namespace {
// The schedule id given to every job queued from a menu or a follow-up.
const QString User = QStringLiteral("User");

// A new action of the program class for the machine, holding a copy of the program.
template <class Actn>
std::unique_ptr<tActn> PrgAction(const tMachine& machine, const tEcrPrg& prg) {
  // The action is made for the machine and its Ecr and then given the chosen program; the result
  // converts to the tActn base.
  std::unique_ptr<Actn> actn = tActn::New<Actn>(&machine, machine.Ecr());
  actn->SetPrg(&prg);
  return actn;
}

std::unique_ptr<tActn> PrgAction(tEcr::PrgMode mode, const tMachine& machine, const tEcrPrg& prg) {
  // ModeSend makes a send action; every other mode, ModeSave included, makes a receive action.
  return mode == tEcr::ModeSend ? PrgAction<tActnPrgSnd>(machine, prg) : PrgAction<tActnPrgRec>(machine, prg);
}

// Null when the user picks nothing, and also when the picked machine has no Ecr, which every menu
// operation here needs.
std::unique_ptr<tMachine> ChooseMachine() {
  std::unique_ptr<tMachine> machine = SelectMachine(false);
  if (machine && !machine->Ecr()) return nullptr;
  return machine;
}
} // namespace

// A menu job has no completion callback and comes from the user.
void tHistory::QueueMenuJob(const tMachine& machine, const tActn& actn, const QString& name) {
  // The job copies the action in its constructor, so the caller's action may be freed once this
  // returns; name becomes the script id and User the schedule id.
  tHistoryEvent job(nullptr, &actn, machine.CommPort, machine.MachineId, name, User, false);
  QueueEvent(job);
}

void tHistory::QueuePrompted() {
  std::unique_ptr<tMachine> machine = ChooseMachine();
  if (!machine) return;
  std::unique_ptr<tActn> actn;
  // SelectActn fills actn through its reference argument and leaves it null when nothing is
  // chosen.
  tActn::SelectActn(machine.get(), actn, *machine->Ecr());
  if (!actn) return;
  QueueMenuJob(*machine, *actn, MenuJobNames::Prompted());
  // The port starts only after the job is queued; StartNext does nothing while the port is busy.
  StartNext(machine->CommPort);
}

// The single-program operations start the port only when a program was chosen.
void tHistory::QueueAPrg(int mode, const QString& name) {
  const auto prgMode = tEcr::PrgMode(mode);
  std::unique_ptr<tMachine> machine = ChooseMachine();
  if (!machine) return;
  std::unique_ptr<tEcrPrg> prg = machine->Ecr()->SelectAPrg(prgMode);
  // A cancelled selection returns before anything is queued or started.
  if (!prg) return;
  std::unique_ptr<tActn> actn = PrgAction(prgMode, *machine, *prg);
  QueueMenuJob(*machine, *actn, name);
  StartNext(machine->CommPort);
}

void tHistory::QueueSendAPrg() { QueueAPrg(tEcr::ModeSend, MenuJobNames::SendAPrg()); }

void tHistory::QueueSaveAPrg() { QueueAPrg(tEcr::ModeSave, MenuJobNames::SaveAPrg()); }

void tHistory::QueueSendPrgs() { QueuePrgs(tEcr::ModeSend, MenuJobNames::SendPrgs()); }

void tHistory::QueueSavePrgs() { QueuePrgs(tEcr::ModeSave, MenuJobNames::SavePrgs()); }

void tHistory::QueuePrgs(int mode, const QString& name) {
  const auto prgMode = tEcr::PrgMode(mode);
  std::unique_ptr<tMachine> machine = ChooseMachine();
  if (!machine) return;
  std::optional<std::vector<tEcr::ChosenPrg>> chosen = machine->Ecr()->SelectPrgs(prgMode);
  // An empty optional means the selection was called off. Entries without a program are skipped
  // below.
  if (!chosen) return;
  for (const tEcr::ChosenPrg& c : *chosen) {
    if (!c.Prg) continue;
    std::unique_ptr<tActn> actn = PrgAction(prgMode, *machine, *c.Prg);
    QueueMenuJob(*machine, *actn, name);
  }
  // The port is started once for the whole batch, even when every entry was skipped.
  StartNext(machine->CommPort);
}

void tHistory::QueueSendAll() { QueueAll(tEcr::ModeSend, MenuJobNames::SendAll()); }

void tHistory::QueueSaveAll() { QueueAll(tEcr::ModeSave, MenuJobNames::SaveAll()); }

void tHistory::QueueAll(int mode, const QString& name) {
  const auto prgMode = tEcr::PrgMode(mode);
  std::unique_ptr<tMachine> machine = ChooseMachine();
  if (!machine) return;
  QStringList names;
  if (prgMode == tEcr::ModeSend) {
    // The list of programs to send is filled first and then narrowed by the user's choice.
    machine->Ecr()->PrgsToSendAll(names);
    std::optional<QStringList> chosen = SendAllChoice::Chosen(*machine, names);
    if (!chosen) return; // called off
    names = *std::move(chosen);
    if (names.isEmpty()) SendAllChoice::TakeLeftOut(machine->MachineId); // no session to log it
  } else {
    machine->Ecr()->PrgsToSave(names);
  }
  {
    // The progress object lives only in this block, so it closes before StartNext runs.
    JobProgress progress(QStringLiteral("Getting Program List"));
    const int count = int(names.size());
    for (int i = 0; i < count; ++i) {
      // Messages are pumped before each lookup so that a long list does not freeze the interface.
      PumpMessage();
      // A name with no program found is skipped without a job.
      if (std::unique_ptr<tEcrPrg> prg = machine->Ecr()->FindPrgByName(names[i])) {
        std::unique_ptr<tActn> actn = PrgAction(prgMode, *machine, *prg);
        QueueMenuJob(*machine, *actn, name);
      }
      // With 4 names the steps read 0, 25, 50 and 75. With no names the loop never runs, so count
      // is never a divisor.
      progress.Step(i * 100 / count);
    }
  }
  StartNext(machine->CommPort);
}

// Offers another job of the kind just done: a send or save asks for another program, and a report
// poll asks for another report. On a choice the job is queued, job is replaced by it as read back
// from the queue, and the result is true. False leaves job as it was.
bool tHistory::FollowUp(std::unique_ptr<tHistoryEvent>& job, const tMachine& machine) {
  const tActn* done = job ? job->GetActn() : nullptr;
  const tEcr* ecr = machine.Ecr();
  if (!done || !ecr) return false;
  std::unique_ptr<tActn> actn;
  if (done->Is<tActnPrgSnd>() || done->Is<tActnPrgRec>()) {
    const auto mode = done->Is<tActnPrgSnd>() ? tEcr::ModeSend : tEcr::ModeSave;
    std::unique_ptr<tEcrPrg> prg = ecr->SelectAPrg(mode);
    if (!prg) return false;
    actn = PrgAction(mode, machine, *prg);
  } else if (done->Is<tActnRpt>()) {
    std::unique_ptr<tEcrRpt> rpt = ecr->SelectARpt();
    // A report without MntRptOpts is not offered.
    if (!rpt || !rpt->MntRptOpts()) return false;
    auto poll = tActn::New<tActnRpt>(&machine, ecr);
    poll->SetRpt(rpt.get());
    actn = std::move(poll);
  } else {
    return false;
  }
  // The follow-up keeps the finished job's script id and is marked as coming from the user.
  tHistoryEvent next(nullptr, actn.get(), machine.CommPort, machine.MachineId, job->ScriptId, User, false);
  QueueEvent(next);
  // Read back by the new job's EventId from the pending sequence, so job holds the stored record
  // and not the local object.
  std::unique_ptr<tHistoryEvent> loaded = LoadPendingEvent(next.EventId);
  if (!loaded) return false;
  job = std::move(loaded);
  return true;
}
