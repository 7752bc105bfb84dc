/*
 * Implements one schedule event: its stream form, its list and editor lines, and a run over a
 * stored machine and script. Run fills CallBack and CommPort, loads the script once and keeps it
 * in LoadedScript, then has the script queue its jobs. Each job reports through ActnCallBack,
 * which folds its result into RunResult with FoldResult. When the finished count reaches the
 * script's action count, ActnCallBack copies RunResult into Status and calls CallBack. A failure
 * inside Run sets Status to Failed and returns a message, without calling CallBack.
 */
#include "schedule/tSchEvent.h"

#include "comm/scripts/ScrptList.h"
#include "comm/scripts/tScrpt.h"
#include "model/MachineList.h"
#include "model/tMachine.h"
#include "platform/sys/Exception.h"
#include "platform/sys/ScopeGuard.h"
#include "platform/sys/TBusyFlag.h"
#include "reports/engine/RptDateTimeText.h"
#include "store/streaming/StreamRegistry.h"
#include "store/streaming/TObjectReader.h"
#include "store/streaming/TObjectWriter.h"

#include <cmath>

TB_DEFINE_CLASS(tSchEvent, TObject)

namespace {
const struct SchEventRegistration {
  // Built at static initialisation, so the streams can rebuild a tSchEvent before any code runs.
  SchEventRegistration() { RegisterStreamable(tSchEvent::StaticClass(), {&tSchEvent::ReadSchEvent}, {&tSchEvent::WriteSchEvent}); }
} schEventRegistration;
} // namespace

// The case numbers are the TSchStatus values.
QString SchStatusText(int status) {
  switch (status) {
  case 0: return QStringLiteral("Pending");
  case 1: return QStringLiteral("In Process");
  case 2: return QStringLiteral("Successfull");
  case 3: return QStringLiteral("Partial");
  case 4: return QStringLiteral("Failed");
  default: return QStringLiteral("UNDEFINED");
  }
}

tSchEvent::tSchEvent() = default;
tSchEvent::tSchEvent(TBlank blank) : TObject(blank) {}
tSchEvent::~tSchEvent() = default;

// Drops the whole days: a stored 1.75 gives 0.75, which is 18:00.
TDateTime tSchEvent::GetTime() const { return TDateTime(timeOfDay_ - std::trunc(timeOfDay_)); }

void tSchEvent::SetTime(TDateTime value) {
  // A full date-time of 45000.25 days keeps 0.25, that is 06:00.
  if (value.Days() != timeOfDay_) timeOfDay_ = value.Days() - std::trunc(value.Days());
}

// Run sets RunResult to 1, which falls to the default case, so the first job's result is taken as
// it is. Tracing results 2, 2, 4 from 1 gives 2, then 2, then 3. Once the value is 3 it stays 3.
quint8 tSchEvent::FoldResult(quint8 runResult, quint8 actionResult) {
  switch (runResult) {
  case 2:
  case 4: return actionResult == runResult ? runResult : 3;
  case 3: return 3;
  default: return actionResult;
  }
}

QString tSchEvent::GetListLine() const { return ListLineIn(0, 0); }

QString tSchEvent::GetEditLine() const { return EditLineIn(20, 20); }

QString tSchEvent::ListLineIn(int machineWidth, int scriptWidth) const {
  return ListLineIn(machineWidth, scriptWidth, SchStatusText(Status));
}

QString tSchEvent::ListLineIn(int machineWidth, int scriptWidth, const QString& statusText) const {
  // The date and time are zero-padded in a fixed form, so text order is time order. leftJustified
  // pads but never cuts.
  return NextRun.ToQDateTime().toString(QStringLiteral("yyyy/MM/dd  HH:mm:ss")) + QStringLiteral("   ") +
         machineId_.leftJustified(machineWidth) + QStringLiteral("  ") + scriptId_.leftJustified(scriptWidth) +
         QStringLiteral("  ") + statusText;
}

QString tSchEvent::EditLineIn(int machineWidth, int scriptWidth) const {
  return machineId_.leftJustified(machineWidth) + QLatin1Char(' ') + scriptId_.leftJustified(scriptWidth) +
         QLatin1Char(' ') + RptDateTimeText::ShownTime(GetTime().Time());
}

// The read order must match WriteSchEvent: machine, script, then the time of day.
void tSchEvent::ReadSchEvent(TObject& obj, TObjectReader& reader) {
  auto& e = static_cast<tSchEvent&>(obj);
  e.machineId_ = reader.ReadString();
  e.scriptId_ = reader.ReadString();
  e.timeOfDay_ = reader.ReadFloat();
}

void tSchEvent::WriteSchEvent(const TObject& obj, TObjectWriter& writer) {
  const auto& e = static_cast<const tSchEvent&>(obj);
  writer.WriteString(e.machineId_);
  writer.WriteString(e.scriptId_);
  writer.WriteFloat(e.timeOfDay_);
}

QString tSchEvent::Run(bool autoReport, bool autoExport, std::function<void(quint8)> callBack, bool appendExport,
                       const QString& exportFile, quint8 startedByCalendar, const QString& scheduleId) {
  CallBack = std::move(callBack);
  // Cleared first, so an event whose machine cannot be found shows no port.
  CommPort.clear();
  // Sets Failed and hands back the message. CallBack is not called, because no job was queued.
  const auto fail = [this](const QString& why) {
    Status = quint8(TSchStatus::Failed);
    return why;
  };
  std::unique_ptr<tMachine> machine;
  try {
    machine = FindMachine(machineId_);
  } catch (const EFileBusy&) {
    throw;
  } catch (const Exception& e) {
    return fail(QStringLiteral("Machine %1 could not be read: %2").arg(machineId_, e.Message()));
  }
  if (!machine) return fail(QStringLiteral("Machine %1 does not exist").arg(machineId_));
  CommPort = machine->CommPort;
  QString readError;
  // Loaded only on the first run; later runs reuse the kept script and its actions.
  if (!LoadedScript) {
    // The actions of a script read now belong to this machine.
    const QString before = ScrptMachineId();
    SetScrptMachineId(machine->MachineId);
    // Restores the previous machine id on every exit from this block, including a throw from
    // LoadScrpt.
    const auto restore = OnScopeExit([&before] { SetScrptMachineId(before); });
    LoadedScript = LoadScrpt(scriptId_, &readError);
  }
  // A filled readError separates a script that could not be read from one that does not exist.
  if (!LoadedScript && !readError.isEmpty())
    return fail(QStringLiteral("Script %1 could not be read: %2").arg(scriptId_, readError));
  if (!LoadedScript) return fail(QStringLiteral("Script %1 does not exist").arg(scriptId_));
  // Nothing would ever report back: the event would wait for ever.
  if (LoadedScript->ActnCount() == 0) return fail(QStringLiteral("Script %1 has no actions").arg(scriptId_));
  // Only a Pending event turns InProcess; from any other state, Status changes when the last job
  // reports.
  if (Status == quint8(TSchStatus::Pending)) Status = quint8(TSchStatus::InProcess);
  // Starts the fold at 1, so the first job's result is taken as it is.
  RunResult = 1;
  bool queued = false;
  try {
    queued = LoadedScript->RunScrpt(
        *machine, autoReport, [this](int result, qint32 finished) { ActnCallBack(quint8(result), finished); },
        autoExport, appendExport, exportFile, startedByCalendar != 0, scheduleId);
  } catch (const EFileBusy&) {
    throw;
  } catch (const std::exception& e) {
    // The job queue could not take a job (a database that refuses writes, say): the event
    // has failed, and the run goes on with the next one. The jobs queued before it run.
    return fail(QStringLiteral("Script %1 could not be queued: %2").arg(scriptId_, ExceptionMessage(e)));
  }
  // A stopped start is not a failure: Status is left as it is, and the jobs already queued still
  // report.
  if (!queued) return QStringLiteral("Script %1 was stopped before all its jobs were queued").arg(scriptId_);
  return {};
}

void tSchEvent::StopStarting() {
  // Does nothing before the script has been loaded.
  if (LoadedScript) LoadedScript->StopQueuing();
}

void tSchEvent::ActnCallBack(quint8 actionResult, qint32 finishedCount) {
  RunResult = FoldResult(RunResult, actionResult);
  // With three actions reporting 2, 2 and 4, RunResult becomes 2, 2, then 3. At the third report
  // Status becomes 3, Partial.
  if (!LoadedScript || finishedCount != LoadedScript->ActnCount()) return;
  Status = RunResult;
  if (CallBack) CallBack(Status);
}
