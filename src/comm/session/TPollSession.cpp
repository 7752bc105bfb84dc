#include "comm/session/TPollSession.h"

#include "comm/jobs/EJobNotStored.h"
#include "comm/jobs/JobActions.h"
#include "comm/jobs/JobRetry.h"
#include "comm/actions/tActn.h"
#include "comm/crs/CommTurn.h"
#include "comm/crs/TSessionMsgEvent.h"
#include "comm/crs/TdmCommBase.h"
#include "comm/jobs/HisStatus.h"
#include "comm/jobs/JobAttendance.h"
#include "comm/jobs/MenuJobNames.h"
#include "comm/jobs/SendAllChoice.h"
#include "comm/jobs/tHistory.h"
#include "comm/jobs/tHistoryEvent.h"
#include "comm/link/ESclException.h"
#include "comm/session/ISessionWindow.h"
#include "comm/session/MachineWriteBack.h"
#include "comm/session/SessionCommType.h"
#include "comm/session/SessionTiming.h"
#include "comm/session/TfmComCtrl.h"
#include "model/tMachine.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Exception.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/UnattendedWork.h"
#include "store/streaming/TObjectStream.h"

#include <QDebug>
#include <optional>
#include <utility>

using namespace HisStatus;

namespace {
const QString kCancelledAfterKeep = QStringLiteral("Cancelled after what it read was kept: the job has succeeded");

std::function<void(const QString&)>& NoticeSink() {
  static std::function<void(const QString&)> sink;
  return sink;
}

std::unique_ptr<tMachine> CopyMachine(const tMachine& machine) {
  std::unique_ptr<TObject> copy = CopyObject(&machine);
  return std::unique_ptr<tMachine>(static_cast<tMachine*>(copy.release()));
}

// The names of the jobs after which the user is offered the next one of the same kind.

bool OffersFollowUp(const QString& scriptId) {
  return scriptId == MenuJobNames::SendAPrg() || scriptId == MenuJobNames::SaveAPrg() ||
         scriptId == MenuJobNames::Prompted();
}

// A job's own id, the same while it waits and once it has ended.
QString JobKey(const tHistoryEvent& job) { return job.PendingId.isEmpty() ? job.EventId : job.PendingId; }
} // namespace

QString MpStateName(tMpState state) {
  static const char* const names[] = {"MpsInitial", "MpsLogon",  "MpsLoggingOn", "MpsLoggedOn",
                                      "MpsPolling", "MpsDone",   "MpsClosed",    "MpsAbort"};
  return state < std::size(names) ? QString::fromLatin1(names[state]) : QString::number(int(state));
}

QString MpMessageName(tMpMessage message) {
  static const char* const names[] = {"MpmInitial",     "MpmFailed",     "MpmPollStart",    "MpmSuccessfull",
                                      "MpmDone",        "MpmCancelled",  "MpmUserCancel",   "MpmUserCancelAll",
                                      "MpmBusyTimeOut", "MpmTapiBusy",   "MpmTapiClosed"};
  return message < std::size(names) ? QString::fromLatin1(names[message]) : QString::number(int(message));
}

void TPollSession::SetNoticeSink(std::function<void(const QString&)> sink) { NoticeSink() = std::move(sink); }

TPollSession::TPollSession(TfmComCtrl* controller, const tHistoryEvent& event, const tMachine& machine, int slot)
    : QObject(nullptr), Slot(slot), controller_(controller), event_(CopyEvent(event)),
      machine_(CopyMachine(machine)), writeBack_(std::make_unique<MachineWriteBack>(*machine_)) {
  CommType = SessionCommType(*event_);
  pause_.setSingleShot(true);
  drainLater_.setSingleShot(true);
  connect(&drainLater_, &QTimer::timeout, this, &TPollSession::Drain);
  connect(&pause_, &QTimer::timeout, this, [this] {
    if (CommTurn::Taken()) return CommTurn::Defer(pause_);
    {
      const CommTurn turn;
      std::function<void()> then = std::move(continuation_);
      continuation_ = nullptr;
      handling_ = true;
      if (then) Guarded(then);
      handling_ = false;
    }
    Drain();
  });
}

// A session that ended in failure (a job of it failed, or waits for a deferred retry) would
// otherwise leave the reason only in the logs: its window, with the reason, stays with the
// user.
TPollSession::~TPollSession() {
  if (!windowObject_) return;
  if (TdmCommBase* module = Module()) module->WithKeep = nullptr; // it writes to this session's job
  if (State == MpsClosed && jobFailed_) window_->KeepOpen();
  else delete windowObject_.data();
}

ISessionWindow* TPollSession::Window() const { return windowObject_ ? window_ : nullptr; }

TdmCommBase* TPollSession::Module() const { return Window() ? Window()->Module() : nullptr; }

bool TPollSession::Owns(const QObject* source) const {
  if (!source) return false;
  return source == this || (windowObject_ && source == windowObject_.data()) ||
         (Module() && source == static_cast<const QObject*>(Module()));
}

void TPollSession::Post(tMpMessage message) { PostSessionMsg(controller_, Slot, message, this); }

// A poll being saved is not cut off: as with Cancel All, the close waits until the save
// is over (the user, or the watchdog's next try, closes again).
void TPollSession::CloseRequested() {
  if (Ending()) return;
  if (TdmCommBase* module = Module(); module && module->State == PollGood) return;
  Post(MpmUserCancelAll);
}

void TPollSession::Cancel() {
  if (Ending() || std::exchange(cancelled_, true)) return;
  if (Window()) Window()->Cancel();
  else Post(MpmUserCancel);
}

void TPollSession::CancelChosen() { cancelChosenFor_ = JobKey(*event_); }

void TPollSession::CancelChoosers() {
  if (Window()) Window()->CancelChoosers();
}

void TPollSession::Receive(tMpMessage message) {
  if (State == MpsClosed) return;
  queue_.append(message);
  Drain();
}

// One handling at a time; a pause holds the queue until its continuation has run.
void TPollSession::Drain() {
  if (handling_) return;
  if (CommTurn::Taken()) return CommTurn::Defer(drainLater_);
  const CommTurn turn;
  handling_ = true;
  while (!queue_.isEmpty() && !continuation_ && State != MpsClosed && State != MpsDone) {
    LastMsg = queue_.takeFirst();
    Guarded([this] { HandleMsg(); });
  }
  handling_ = false;
}

// An error inside a handling never leaves the session: it is shown and fails the current
// step, which then goes through the retries; at the end the session is released anyway.
// For a job nobody waits for at the screen, what the handling would show in a box is a
// line of the session; the user's job shows its boxes, also when its handling runs inside
// unattended work (a calendar run that started the port's next job).
void TPollSession::Guarded(const std::function<void()>& run) {
  std::optional<UnattendedWork> unattended;
  std::optional<UserEvents> attended;
  if (AttendedJob(*event_)) attended.emplace();
  else
    unattended.emplace([this](const QString& text) {
      if (Window()) Line(text);
      else qWarning().noquote() << text;
    });
  try {
    run();
  } catch (const EJobNotStored& e) {
    NotStored(e);
  } catch (const std::exception& e) {
    Unexpected(ExceptionMessage(e));
    if (State == MpsClosed) return;
    if (State == MpsDone) {
      if (!continuation_) Finish();
      return;
    }
    // The job had ended already (its follow-up could not be queued): failing it now would
    // run its action again or undo its stored end. The session ends; the port's next job
    // runs in a new one.
    if (event_->InHistory) return End();
    Post(MpmFailed);
  }
}

// The queue could not write the job: it has failed in memory, and the queue does not run it
// again, since every retry would meet the same end. The session says so and goes on as
// after a job that failed without retries: with the machine's next job on the line, or it
// ends (also when the line has closed or the user cancelled all). A job whose read kept its
// polls has succeeded all the same (its success was stored with the keep): it is told and
// counted as one.
void TPollSession::NotStored(const EJobNotStored& e) {
  Unexpected(e.Message());
  const bool succeeded = IsSuccessStatus(event_->Status);
  if (!succeeded) NoteFailure();
  CallBack(succeeded ? JobCallback::Success : JobCallback::Failure);
  if (State == MpsClosed) return;
  if (State == MpsDone) {
    if (!continuation_) Finish();
    return;
  }
  if (State == MpsPolling && LastMsg != MpmTapiClosed && LastMsg != MpmUserCancelAll)
    return After(0, [this, succeeded] {
      EnableCancel(true);
      NextOfMachine(succeeded);
    });
  LastMsg = succeeded ? MpmSuccessfull : MpmFailed;
  End();
}

void TPollSession::After(int ms, std::function<void()> then) {
  continuation_ = std::move(then);
  pause_.start(std::max(0, ms));
}

void TPollSession::HandleMsg() {
  switch (State) {
  case MpsLogon:
    return HandleLogon();
  case MpsLoggingOn:
    return HandleLoggingOn();
  case MpsPolling:
    return HandlePolling();
  case MpsAbort:
    State = MpsClosed;
    return;
  default:
    Unexpected(QStringLiteral("Unexpected State:") + MpStateName(State) + QStringLiteral(" Message: ") +
               MpMessageName(LastMsg));
  }
}

void TPollSession::HandleLogon() {
  switch (LastMsg) {
  case MpmInitial:
    Job(Active, Logon);
    Store();
    State = MpsLoggingOn;
    OpenLine();
    return;
  case MpmUserCancel:
    Line(QStringLiteral("Cancelling Initializing Communications"));
    LastMsg = MpmUserCancelAll;
    return HandleMsg();
  case MpmUserCancelAll:
    CancelAll();
    return End();
  case MpmBusyTimeOut:
    EndBusyWait(DeviceBusy);
    State = MpsLoggingOn;
    Connect();
    return;
  default:
    return;
  }
}

void TPollSession::EndBusyWait(qint32 phase) {
  if (Window()) Window()->SetWatching(true);
  Job(Active, phase);
  Store();
  if (Window()) Window()->StopBusyTimer();
}

void TPollSession::HandleLoggingOn() {
  switch (LastMsg) {
  case MpmSuccessfull:
    EnableCancel(false);
    CountRedials();
    Job(Active, LogonSuccessful);
    Store();
    LastMsg = MpmPollStart;
    if (TdmCommBase* module = Module()) module->LogonDone();
    State = MpsPolling;
    return HandleMsg();
  case MpmFailed:
    Line(QStringLiteral("Logon Failed"));
    return LogonRetry();
  case MpmBusyTimeOut:
    if (BusyCount < SessionTiming::MaxBusyWaits) {
      ++BusyCount;
      EndBusyWait(PhoneBusy);
      return OpenLine();
    }
    Job(Failed, PhoneBusy);
    ToHistory();
    Store();
    CallBack(JobCallback::Failure);
    return End();
  case MpmTapiBusy: {
    // The modem could not be had (it did not answer its initialisation): the job waits for
    // its next round at once.
    tHistory& history = TheHistory();
    event_->State = DeviceBusy;
    if (RetryLeft(event_->DefRetryCount, history.GetDefRetry())) {
      // The machine's other jobs count a retry; this one, still Active in "Pending", is
      // passed over there and counts its own here, once.
      history.DeferMachine(machine_->MachineId);
      event_->CountDeferredRetry();
      event_->Status = Retry;
      Store();
    } else {
      event_->Status = Failed;
      ToHistory();
      Store();
      CallBack(JobCallback::Failure);
      history.FailList(machine_->MachineId);
    }
    return End();
  }
  case MpmTapiClosed:
    // The modem's call ended before the register was logged on: the logon has failed.
    Line(QStringLiteral("Logon Failed"));
    return LogonRetry();
  case MpmUserCancel:
    Line(QStringLiteral("Cancelling Initializing Communications"));
    LastMsg = MpmUserCancelAll;
    return HandleMsg();
  case MpmUserCancelAll:
    CancelAll();
    return End();
  default:
    return Unexpected(QStringLiteral("Unexpected Message: ") + MpMessageName(LastMsg) + QStringLiteral(" State: ") +
                      MpStateName(State));
  }
}

void TPollSession::HandlePolling() {
  switch (LastMsg) {
  case MpmPollStart:
    WriteBackMachine();
    Job(Active, Polling);
    Store();
    return Perform(true);
  case MpmSuccessfull:
    EnableCancel(false);
    WriteBackMachine();
    Succeeded();
    ContinueAfterSuccess();
    return;
  case MpmFailed:
    EnableCancel(false);
    // The watchdog gave up on a read that had kept what it read: no retry reads it again.
    if (KeptWhenStopped(QStringLiteral("Stopped after what it read was kept: the job has succeeded"))) {
      EnableCancel(true);
      return ContinueAfterSuccess();
    }
    if (!LineGone().isEmpty()) return LineLost();
    Line(QStringLiteral("Failed"));
    if (TdmCommBase* module = Module(); module && module->Refused()) return Refused();
    return ActionRetry();
  case MpmUserCancel:
    return CancelJob();
  case MpmUserCancelAll:
    CancelAll();
    return End();
  case MpmTapiClosed:
    // The line has gone: no retry on it, but a deferred one where the settings allow, as
    // for an action that failed. The machine's other jobs wait for a session with a line.
    if (TdmCommBase* module = Module()) module->StopComm();
    if (!KeptWhenStopped(QStringLiteral("The line closed after what it read was kept: the job has succeeded"))) DeferOrFail();
    return End();
  default:
    return Unexpected(QStringLiteral("Unexpected Message: ") + MpMessageName(LastMsg) + QStringLiteral(" State: ") +
                      MpStateName(State));
  }
}

// A Cancel chosen in a job that has ended since (its end report was handled first, and the
// machine's next job started) cancels nothing: the next job is not the one it was for.
// The program's stop cancels whatever job runs.
void TPollSession::CancelJob() {
  const QString chosenFor = std::exchange(cancelChosenFor_, QString());
  const tActn* action = event_->GetActn();
  if (!cancelled_ && !chosenFor.isEmpty() && chosenFor != JobKey(*event_)) {
    Line(QStringLiteral("Not cancelled: the job the Cancel was chosen in had ended"));
    return;
  }
  Line(QStringLiteral("Cancelling ") + (action ? action->GetSubTitle() : QString()));
  if (!KeptWhenStopped(kCancelledAfterKeep)) {
    Job(UserCancel, Polling);
    ToHistory();
    Store();
    CallBack(JobCallback::Failure);
  }
  After(SessionTiming::Ms(SessionTiming::CancelPause), [this] { NextOfMachine(false); });
}

void TPollSession::Unexpected(const QString& text) {
  Line(text);
  if (NoticeSink()) NoticeSink()(text);
  else qWarning().noquote() << text;
}

void TPollSession::OpenLine() {
  if (!Window()) {
    CommWindowRequest request{*this, *machine_, CommType, Slot, controller_, nullptr};
    try {
      FormRegistry::Show(request);
    } catch (const std::exception& e) {
      qWarning().noquote() << ExceptionMessage(e);
    }
    if (!request.window) {
      // Without a window there is no line: the logon has failed.
      Post(MpmFailed);
      return;
    }
    window_ = request.window;
    windowObject_ = request.window->Object();
    MarkAttendance();
    if (event_->ScriptId == MenuJobNames::SendAll())
      for (const QString& line : SendAllChoice::TakeLeftOut(machine_->MachineId)) Line(line);
  }
  const qint64 left = TheHistory().SecondsToDeferredRetry(*event_);
  if (left > 0) {
    Line(QStringLiteral("Waiting for Deferred Retry in ") + QString::number(left) + QStringLiteral(" seconds"));
    Window()->StartBusyTimer(int(left * 1000));
    Window()->SetWatching(false);
    return;
  }
  Connect();
}

// A line that cannot be opened fails the logon at once, with the reason on the progress.
// The line makes the attempts left in the job's round.
void TPollSession::Connect() {
  if (!Window()) return Post(MpmFailed);
  try {
    Window()->Connect(machine_->CommPort, machine_->DialStr,
                      AttemptsLeft(event_->InitRetryCount, TheHistory().GetInitRetry()));
    Focus();
  } catch (const EAlreadyOpen&) {
    LineBusy();
  } catch (const std::exception& e) {
    Line(ExceptionMessage(e));
    Post(MpmFailed);
  }
}

void TPollSession::LineBusy() {
  if (Ending() || !Window()) return;
  Line(QStringLiteral("Device Busy"));
  Window()->StartBusyTimer(SessionTiming::Ms(SessionTiming::DeviceBusyWait));
  Window()->SetWatching(false);
}

// A modem's redials were attempts of the job's round: its immediate retries.
void TPollSession::CountRedials() {
  if (Window()) event_->InitRetryCount += Window()->Redials();
}

void TPollSession::LogonRetry() {
  CountRedials();
  tHistory& history = TheHistory();
  if (RetryLeft(event_->InitRetryCount, history.GetInitRetry())) {
    Job(Active, Logon);
    ++event_->InitRetryCount;
    Store();
    history.DeferMachine(machine_->MachineId);
    return After(SessionTiming::Ms(SessionTiming::LogonRetryPause), [this] {
      Line(QStringLiteral("Retry Number ") + QString::number(event_->InitRetryCount + 1));
      Focus();
      End();
    });
  }
  if (RetryLeft(event_->DefRetryCount, history.GetDefRetry())) {
    history.DeferMachine(machine_->MachineId);
    event_->CountDeferredRetry();
    Job(Retry, Logon);
    Store();
  } else {
    history.FailList(machine_->MachineId);
    Job(Failed, Logon);
    ToHistory();
    Store();
    CallBack(JobCallback::Failure);
  }
  End();
}

// A send refused before anything went out would be refused again: the job fails at once,
// without a retry on this line or a deferred one, and the machine's next job goes on.
void TPollSession::Refused() {
  Job(Failed, Polling);
  ToHistory();
  Store();
  CallBack(JobCallback::Failure);
  EnableCancel(true);
  NextOfMachine(false);
}

// The line's far end has gone: the job under way and every further job of the machine
// end at once (each waits for its deferred retry where one is left, else fails), each with
// a line that names it; the reason is said once, and the session ends.
void TPollSession::LineLost() {
  Line(LineGone());
  QStringList ended;
  do {
    DeferOrFail();
    ended << JobKey(*event_);
    const tActn* action = event_->GetActn();
    const QString name = action ? action->DispTitle() : event_->ScriptId;
    Line((event_->Status == Retry ? QStringLiteral("Waits for a deferred retry: ") : QStringLiteral("Failed: ")) + name);
  } while (!Stopping() && TheHistory().NextForMachine(event_) && !ended.contains(JobKey(*event_)));
  End();
}

void TPollSession::ActionRetry() {
  tHistory& history = TheHistory();
  if (RetryLeft(event_->InitRetryCount, history.GetInitRetry())) {
    ++event_->InitRetryCount;
    Job(Active, Polling);
    Store();
    return After(SessionTiming::Ms(SessionTiming::ActionRetryPause), [this] {
      Line(QStringLiteral("Retry Number ") + QString::number(event_->InitRetryCount + 1));
      Focus();
      Perform(false);
    });
  }
  DeferOrFail();
  EnableCancel(true);
  NextOfMachine(false);
}

void TPollSession::DeferOrFail() {
  if (RetryLeft(event_->DefRetryCount, TheHistory().GetDefRetry())) {
    event_->CountDeferredRetry();
    event_->Status = Retry;
  } else {
    event_->Status = Failed;
    ToHistory();
    CallBack(JobCallback::Failure);
  }
  event_->State = Polling;
  Store();
}

// A transfer still running (a close of the window asks for this without stopping it) is
// stopped first, so that what it kept is known. A session whose cancel also cancelled jobs
// it would have run ends as cancelled, though its current job kept what it read.
void TPollSession::CancelAll() {
  Line(QStringLiteral("Cancelling All Events for Machine:"));
  Line(QStringLiteral("    ") + machine_->MachineId);
  if (TdmCommBase* module = Module()) module->StopComm();
  const int others = TheHistory().CancelMachine(machine_->MachineId);
  if (KeptWhenStopped(kCancelledAfterKeep)) {
    if (others > 0) LastMsg = MpmUserCancelAll;
    return;
  }
  Job(UserCancel, Logon);
  ToHistory();
  Store();
  CallBack(JobCallback::Failure);
}

// The module's transfer was stopped (a cancel, the watchdog, the line's end) after it had
// kept what it read (the register was told to clear its report, or the program was
// stored): the job has done its work, and says so; the outcome of the clear, whatever it
// was, has its own line. The session's log then ends as after that job.
bool TPollSession::KeptWhenStopped(const QString& line) {
  const TdmCommBase* module = Module();
  if (!module || !module->KeptWhenStopped() || event_->Status != Active) return false;
  Line(line);
  Succeeded();
  LastMsg = MpmSuccessfull;
  return true;
}

void TPollSession::Succeeded() {
  ToHistory();
  event_->Status = SuccessOf(event_->InitRetryCount, event_->DefRetryCount);
  event_->State = Polling;
  Store();
  CallBack(JobCallback::Success);
}

void TPollSession::ContinueAfterSuccess() {
  if (Stopping()) return End();
  tHistory& history = TheHistory();
  if (history.NextForMachine(event_)) return Perform(true);
  bool followUp = false;
  if (OffersFollowUp(event_->ScriptId)) {
    auto ask = [&] { followUp = history.FollowUp(event_, *machine_); };
    if (Window()) Window()->RunTracked(TSessionWindows::Chooser, QStringLiteral("Next"), ask);
    else ask();
  }
  // A stop that came while the question was open starts nothing.
  if (followUp && !Stopping()) {
    Job(Active, Polling);
    Store();
    Focus();
    return Perform(false);
  }
  End();
}

void TPollSession::NextOfMachine(bool afterSuccess) {
  if (Stopping() || !TheHistory().NextForMachine(event_)) return End();
  Focus();
  Job(Active, Polling);
  Store();
  Perform(afterSuccess);
}

// The module performs the job's action on the line; a job without an action fails, and so
// does every job once the line has gone, at once and with the reason.
void TPollSession::Perform(bool reloadDetached) {
  if (event_->Status != Active) {
    Job(Active, Polling);
    Store();
  }
  if (reloadDetached) ReloadDetached();
  Focus();
  tActn* action = event_->GetActn();
  TdmCommBase* module = Module();
  EnableCancel(true);
  // The action is watched afresh: what a Cancel or the watchdog left for the last one (a
  // shortened look, a close on its way) does not reach it.
  if (Window()) Window()->SetWatching(true);
  if (!action || !module) {
    Line(action ? QStringLiteral("No line to the register") : QStringLiteral("The job has no action"));
    return Post(MpmFailed);
  }
  if (!LineGone().isEmpty()) return LineLost();
  module->WithKeep = [this] { TheHistory().StoreKept(*event_); };
  MarkAttendance();
  module->PerformActn(*action);
}

// The machine's next job in the session may be of another kind than the one before.
void TPollSession::MarkAttendance() {
  if (TdmCommBase* module = Module()) module->Unattended = !AttendedJob(*event_);
}

QString TPollSession::LineGone() const { return Window() ? Window()->LineGone() : QString(); }

// While the program stops, the machine's further jobs stay queued.
bool TPollSession::Stopping() const { return controller_ && controller_->Stopping(); }

// A session in which any job failed ends failed, also when its last job went well: the
// log row and the window say so, and name what failed.
void TPollSession::End() {
  State = MpsDone;
  ending_ = true;
  tMpMessage ending = LastMsg;
  if (jobFailed_) {
    if (ending == MpmSuccessfull) ending = MpmFailed;
    Line(QStringLiteral("Failed in this session: ") + failedJobs_.join(QStringLiteral(", ")));
  }
  if (Window()) Window()->EndSession(ending);
  After(SessionTiming::Ms(SessionTiming::EndPause), [this] { Finish(); });
}

void TPollSession::Finish() {
  State = MpsClosed;
  tHistory& history = TheHistory();
  history.SetPortBusy(event_->ComPort, false);
  try {
    history.StartNext(machine_->CommPort);
  } catch (const std::exception& e) {
    Unexpected(ExceptionMessage(e));
  }
  queue_.clear();
  if (controller_) controller_->ReleaseSession(Slot);
}

void TPollSession::Job(qint32 status, qint32 phase) {
  event_->Status = status;
  event_->State = phase;
}

void TPollSession::ToHistory() { event_->Mode = QStringLiteral("History"); }

void TPollSession::Store() {
  if (event_->Status == Failed || event_->Status == Retry) NoteFailure();
  TheHistory().StoreEvent(*event_);
}

void TPollSession::NoteFailure() {
  jobFailed_ = true;
  const tActn* action = event_->GetActn();
  const QString name = action ? action->DispTitle() : event_->ScriptId;
  if (!failedJobs_.contains(name)) failedJobs_ << name;
}

// A job's end is told once, also when its store fails after the telling.
void TPollSession::CallBack(int code) {
  const TEventCallBack told = std::exchange(event_->EventCallBack, nullptr);
  if (told) told(code);
}

// A job whose action is not attached to a driver is read again from "Pending"; it keeps
// the callback and the action's options of the job it replaces.
void TPollSession::ReloadDetached() {
  const tActn* action = event_->GetActn();
  if (action && action->TargetAttached()) return;
  const QString id = event_->PendingId.isEmpty() ? event_->EventId : event_->PendingId;
  std::unique_ptr<tHistoryEvent> fresh = TheHistory().LoadPendingEvent(id);
  if (!fresh) return;
  if (!fresh->EventCallBack) fresh->EventCallBack = event_->EventCallBack;
  if (action && fresh->GetActn()) SetActionOptions(fresh->GetActn(), ActionOptions(action));
  event_ = std::move(fresh);
}

void TPollSession::WriteBackMachine() { writeBack_->Merge(*machine_); }

void TPollSession::Line(const QString& text) {
  if (Window()) Window()->AddStatusLine(text);
}

void TPollSession::Focus() {
  if (Window()) Window()->Focus();
}

void TPollSession::EnableCancel(bool on) {
  if (Window()) Window()->EnableCancel(on);
}
