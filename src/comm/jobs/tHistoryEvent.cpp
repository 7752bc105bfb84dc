/*
 * Holds one queued job: its machine, port, script and schedule ids, status, retry counts and a
 * one-item array with its own copy of the action. The constructor takes a new pending id from the
 * history and copies the action in. ReadEvent and WriteEvent are registered for streaming at
 * static start-up and handle the fields in one fixed order, so the two must change together.
 * LastTry, the callback, PendingId, InHistory and the action's options are not in that stream, so
 * CopyEvent sets them again after CopyObject.
 */
#include "comm/jobs/tHistoryEvent.h"

#include "comm/jobs/HisStatus.h"
#include "comm/actions/ActnMachineId.h"
#include "comm/actions/tActn.h"
#include "comm/jobs/JobActions.h"
#include "comm/jobs/tHistory.h"
#include "platform/sys/Exception.h"
#include "store/containers/CompareFuncRegistry.h"
#include "store/containers/TArray.h"
#include "store/streaming/StreamRegistry.h"
#include "store/streaming/TObjectReader.h"
#include "store/streaming/TObjectStream.h"
#include "store/streaming/TObjectWriter.h"

TB_DEFINE_CLASS(tHistoryEvent, TObject)

namespace {
// Returns 0 for any pair, so the two compare names registered below give no ordering between
// events.
quint8 CompareNone(const TObject&, const TObject&) { return 0; }

// A namespace-scope constant whose constructor runs during static initialisation, registering the
// stream functions and compare names before main begins.
const struct Registration {
  Registration() {
    RegisterStreamable(tHistoryEvent::StaticClass(), {&tHistoryEvent::ReadEvent}, {&tHistoryEvent::WriteEvent});
    RegisterCompareFunc(QStringLiteral("CompareHistoryEvents"), &CompareNone);
    RegisterCompareFunc(QStringLiteral("CompareHistoryMaint"), &CompareNone);
  }
} registration;

// The actions when they can be written; otherwise the job is stored without them. A nested
// write that fails leaves nothing of itself in the stream.
void WriteActions(TObjectWriter& writer, const TArray* actions) {
  // The null written in the catch keeps the record whole: ReadEvent always reads one streamed
  // object after ComPort.
  try {
    WriteStreamedObject(writer, actions);
  } catch (const Exception&) {
    const QString text = QStringLiteral("could not write action");
    // With no history yet, the notice goes out as a Qt warning instead.
    if (HistoryExists()) TheHistory().Notice(text);
    else qWarning("%s", qUtf8Printable(text));
    WriteStreamedObject(writer, nullptr);
  }
}
} // namespace

// Mode starts equal to ComPort, and State and Status both start as Pending.
tHistoryEvent::tHistoryEvent(TEventCallBack callBack, const tActn* action, const QString& comPort,
                             const QString& machineId, const QString& scriptId, const QString& scheduleId,
                             bool startedByCalendar)
    : MachineId(machineId), Mode(comPort), StartedByCalendar(startedByCalendar), ScheduleId(scheduleId),
      ScriptId(scriptId), State(HisStatus::Pending), Status(HisStatus::Pending), Created(TDateTime::Now()),
      ComPort(comPort), EventCallBack(std::move(callBack)) {
  // A history must exist before any job is built, since the id comes from its pending sequence.
  EventId = TheHistory().NewPendingId();
  SetAction(action);
}

tHistoryEvent::tHistoryEvent(TBlank blank) : TObject(blank) {}
tHistoryEvent::~tHistoryEvent() = default;

// Null as well when the one item is not a tActn.
tActn* tHistoryEvent::GetActn() const {
  if (!actions_ || actions_->Count() == 0) return nullptr;
  return dynamic_cast<tActn*>(actions_->GetItem(1));
}

// Any earlier action is freed first, so a null action leaves the job with none.
void tHistoryEvent::SetAction(const tActn* action) {
  actions_.reset();
  if (!action) return;
  std::unique_ptr<tActn> copy = CopyActn(*action);
  SetActionOptions(copy.get(), ActionOptions(action)); // a stream copy drops them
  // The array is typed by the action's own class and sized for one item; Add takes ownership of
  // the copy.
  actions_ = std::make_unique<TArray>(action->ClassType(), &CompareEqual, 1, 1);
  actions_->Add(copy.release());
}

// With DefRetryCount rising, for example from 0 to 1, the pending list files the job one deferral
// level later once it is summarised again.
void tHistoryEvent::CountDeferredRetry() {
  LastTry = TDateTime::Now();
  InitRetryCount = -1;
  ++DefRetryCount;
}

// Menu jobs and jobs read back from a stream have no callback, so the code is ignored for them.
void tHistoryEvent::CallBack(int code) const {
  if (EventCallBack) EventCallBack(code);
}

void tHistoryEvent::ReadEvent(TObject& obj, TObjectReader& reader) {
  auto& e = static_cast<tHistoryEvent&>(obj);
  e.EventId = reader.ReadString();
  e.MachineId = reader.ReadString();
  e.Mode = reader.ReadString();
  e.StartedByCalendar = reader.ReadBoolean();
  e.ScheduleId = reader.ReadString();
  e.ScriptId = reader.ReadString();
  e.State = reader.ReadInteger();
  e.Status = reader.ReadInteger();
  e.DefRetryCount = reader.ReadInteger();
  e.InitRetryCount = reader.ReadInteger();
  e.Created = TDateTime(reader.ReadFloat());
  e.ComPort = reader.ReadString();
  // The actions attach to the machine of the job they are read for.
  std::unique_ptr<TObject> actions;
  {
    // The scope ends at the brace, so only this job's actions attach to MachineId.
    TActnMachineScope scope(e.MachineId);
    actions = ReadStreamedObject(reader);
  }
  // A non-array result is dropped, leaving the job with no actions; a null read does the same.
  if (actions && !actions->Is<TArray>()) actions.reset();
  e.actions_.reset(static_cast<TArray*>(actions.release()));
}

void tHistoryEvent::WriteEvent(const TObject& obj, TObjectWriter& writer) {
  const auto& e = static_cast<const tHistoryEvent&>(obj);
  writer.WriteString(e.EventId);
  writer.WriteString(e.MachineId);
  writer.WriteString(e.Mode);
  writer.WriteBoolean(e.StartedByCalendar);
  writer.WriteString(e.ScheduleId);
  writer.WriteString(e.ScriptId);
  writer.WriteInteger(e.State);
  writer.WriteInteger(e.Status);
  writer.WriteInteger(e.DefRetryCount);
  writer.WriteInteger(e.InitRetryCount);
  // Created is written as a floating day count, which ReadEvent turns back into a TDateTime.
  writer.WriteFloat(e.Created.Days());
  writer.WriteString(e.ComPort);
  // Written last, through WriteActions, so a failed action write still leaves a complete record.
  WriteActions(writer, e.Actions());
}

// The cast relies on CopyObject returning an object of the class it was given.
std::unique_ptr<tHistoryEvent> CopyEvent(const tHistoryEvent& job) {
  std::unique_ptr<TObject> obj = CopyObject(&job);
  std::unique_ptr<tHistoryEvent> copy(static_cast<tHistoryEvent*>(obj.release()));
  copy->LastTry = job.LastTry;
  copy->EventCallBack = job.EventCallBack;
  copy->PendingId = job.PendingId;
  copy->InHistory = job.InHistory;
  SetActionOptions(copy->GetActn(), ActionOptions(job.GetActn())); // a stream copy drops them
  return copy;
}
