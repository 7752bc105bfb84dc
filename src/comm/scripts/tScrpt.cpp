/*
 * Implements scripts. The actions live in a TArray whose compare function keeps the order of
 * adding. A static registration hooks ReadScrpt and WriteScrpt into streaming, which storing and
 * CopyScrpt rely on. RunScrpt turns each action into a queued history job and then starts the
 * port. A shared RunState lets each job's callback count finished jobs and report to the caller.
 * ReadScrpt copes with actions that fail to read and with unknown driver classes by falling back
 * to an empty list and the tEcr base class.
 */
#include "comm/scripts/tScrpt.h"

#include "comm/actions/ActnMachineId.h"
#include "comm/actions/tActn.h"
#include "comm/jobs/JobProgress.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "comm/scripts/ScrptForms.h"
#include "comm/scripts/ScrptList.h"
#include "model/tEcr.h"
#include "model/tMachine.h"
#include "platform/sys/EUserAbort.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/PumpDelay.h"
#include "store/containers/CompareFuncRegistry.h"
#include "store/containers/TArray.h"
#include "store/streaming/StreamRegistry.h"
#include "store/streaming/TObjectReader.h"
#include "store/streaming/TObjectStream.h"
#include "store/streaming/TObjectWriter.h"

TB_DEFINE_CLASS(tScrpt, TObject)

namespace {
// Every two actions are equal, so the list keeps the order of adding.
quint8 CompareActns(const TObject&, const TObject&) { return 0; }

// A static object whose constructor registers the reader, the writer and the compare function
// under the name CompareActns.
const struct Registration {
  Registration() {
    RegisterStreamable(tScrpt::StaticClass(), {&tScrpt::ReadScrpt}, {&tScrpt::WriteScrpt});
    RegisterCompareFunc(QStringLiteral("CompareActns"), &CompareActns);
  }
} registration;

std::unique_ptr<TArray> NewActions() {
  return std::make_unique<TArray>(tActn::StaticClass(), &CompareActns, 1, 1);
}

// An unknown name, a lookup that throws, or a class not derived from tEcr all give tEcr itself.
const TClass& ClassOrBase(const QString& name) {
  try {
    const TClass& cls = ClassByName(name);
    if (cls.InheritsFrom(tEcr::StaticClass())) return cls;
  } catch (const Exception&) {
  }
  return tEcr::StaticClass();
}
} // namespace

tScrpt::tScrpt(const tEcr* driver) : actions_(NewActions()) {
  if (driver) {
    ecrClass_ = &driver->ClassType();
    return;
  }
  // No driver was given, so the user chooses one; it is used only for its class and is then freed.
  std::unique_ptr<tEcr> chosen = tEcr::CreateChosen(nullptr);
  if (!chosen) throw EUserAbort();
  ecrClass_ = &chosen->ClassType();
}

tScrpt::tScrpt(TBlank blank) : TObject(blank), actions_(NewActions()) {}

tScrpt::~tScrpt() {
  // Clear may throw, and the catch keeps that from leaving the destructor.
  try {
    actions_->Clear();
  } catch (...) {
  }
}

void tScrpt::SetScrptID(const QString& id) {
  if (id != id_) id_ = id;
}

// A script read or made blank without a class still reports the tEcr base.
const TClass& tScrpt::GetEcrClass() const { return ecrClass_ ? *ecrClass_ : tEcr::StaticClass(); }

int tScrpt::ActnCount() const { return actions_->Count(); }

tActn* tScrpt::Actn(int index) const { return static_cast<tActn*>(actions_->GetItem(index)); }

void tScrpt::AddActn(std::unique_ptr<tActn> actn) {
  // The array takes the raw pointer. The release comes only after Add returns, so if Add throws
  // the unique_ptr still frees the action.
  actions_->Add(actn.get());
  (void)actn.release();
}

void tScrpt::ClearActns() { actions_->Clear(); }

bool tScrpt::Maint(const tMachine* machine) {
  // ScrptMachineId is set before the window opens; it is empty when there is no machine.
  SetScrptMachineId(machine ? machine->MachineId : QString());
  ScrptMaintRequest request{*this, machine};
  return FormRegistry::Show(request) == ScrptForms::FormOk;
}

bool tScrpt::RunScrpt(const tMachine& machine, bool autoReport, TScrptCallBack callBack, bool autoExport,
                      bool appendExport, const QString& exportFile, bool startedByCalendar, const QString& source) {
  // Replaces any earlier run's callback. stopQueuing_ is reset so that an earlier stop does not
  // end this run.
  run_->callBack = std::move(callBack);
  stopQueuing_ = false;
  tHistory& history = TheHistory();
  // What runs between the actions may end the program or this run: queue nothing more.
  const auto stopped = [this] { return PumpMessage() || stopQueuing_; };
  {
    JobProgress progress(QStringLiteral("Getting Script List"));
    // The count is taken once. Progress is an integer percentage, so action 2 of 3 gives 200 / 3 =
    // 66.
    const int count = ActnCount();
    for (int i = 1; i <= count; ++i) {
      // Checked both before and after each job is queued, so a stop during pumping takes effect
      // before the next action.
      if (stopped()) return false;
      tActn* actn = Actn(i);
      // The options are set on the script's own action before the job copies it, so they stay on
      // the script afterwards.
      actn->AutoReport = autoReport;
      actn->AutoExport = autoExport;
      actn->AppendExport = appendExport;
      actn->ExportFile = exportFile;
      TEventCallBack jobCallBack;
      // Without a caller callback the job gets none, and its end is not counted in Finished.
      if (run_->callBack) {
        std::weak_ptr<RunState> run = run_;
        jobCallBack = [run](int code) {
          if (std::shared_ptr<RunState> state = run.lock()) state->Finish(code);
        };
      }
      // The job takes a copy of the action with its options.
      tHistoryEvent job(std::move(jobCallBack), actn, machine.CommPort, machine.MachineId, id_, source,
                        startedByCalendar);
      history.QueueEvent(job);
      progress.Step(i * 100 / count);
      if (stopped()) return false;
    }
  }
  // The port is started once, only after every action is queued.
  history.StartNext(machine.CommPort);
  return true;
}

void tScrpt::RunState::Finish(int result) {
  ++finished;
  if (callBack) callBack(result, finished);
}

void tScrpt::ScrptCallBack(int result) { run_->Finish(result); }

qint32 tScrpt::Finished() const { return run_->finished; }

void tScrpt::ReadScrpt(TObject& obj, TObjectReader& reader) {
  auto& s = static_cast<tScrpt&>(obj);
  // The order of reads matches WriteScrpt: id, actions, class name.
  s.id_ = reader.ReadString();
  std::unique_ptr<TObject> actions;
  bool actionsRead = true;
  try {
    // The scope holds the machine id only while the nested array is read.
    TActnMachineScope scope(ScrptMachineId());
    actions = ReadStreamedObject(reader);
  } catch (const EFileBusy&) {
    throw; // the machine file is held further down: not a failed action
  } catch (const Exception&) {
    actionsRead = false;
  }
  // A missing object, or one that is not a TArray, is replaced by an empty list.
  if (actions && actions->Is<TArray>()) {
    s.actions_.reset(static_cast<TArray*>(actions.release()));
  } else {
    s.actions_ = NewActions();
  }
  QString className;
  try {
    // If the actions already failed to read, a failed read here is tolerated and className stays
    // empty, which ClassOrBase maps to tEcr.
    className = reader.ReadString();
  } catch (const Exception&) {
    if (actionsRead) throw; // a damaged stream, not a failed action
  }
  s.ecrClass_ = &ClassOrBase(className);
}

void tScrpt::WriteScrpt(const TObject& obj, TObjectWriter& writer) {
  const auto& s = static_cast<const tScrpt&>(obj);
  writer.WriteString(s.id_);
  WriteStreamedObject(writer, s.actions_.get());
  // The class is written by name, and ClassOrBase resolves it back when the script is read.
  writer.WriteString(s.GetEcrClass().ClassName());
}

std::unique_ptr<tScrpt> CopyScrpt(const tScrpt& script) {
  // The copy goes through the streaming registered above, so the copy's actions are new objects.
  std::unique_ptr<TObject> copy = CopyObject(&script);
  return std::unique_ptr<tScrpt>(static_cast<tScrpt*>(copy.release()));
}
