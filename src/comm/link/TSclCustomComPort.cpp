/*
 * Runs the com port component's open and close cycle and routes its calls to the dispatcher.
 * OpenPort picks a handed or a device dispatcher, starts it with the port's properties, applies
 * every setting with the force flag, attaches a hidden window and restores the triggers saved at
 * the last close. ClosePort dumps the trace and log, tells users, saves the triggers and stops the
 * dispatcher; when the dispatcher reports a close still pending, the window later calls
 * FinishDeferredClose, which frees the dispatcher and reopens if asked. Data and line queries
 * answer 0 or false unless open, while trigger calls go through RequireDispatcher, which may open
 * the port first. DispatchTriggerMessage turns window notifications into the matching events.
 */
#include "comm/link/TSclCustomComPort.h"

#include "comm/link/ComPortPaths.h"
#include "comm/link/ESclException.h"
#include "comm/link/SclErrorCodes.h"
#include "comm/link/SclExceptionDisplay.h"
#include "comm/link/SclPortChooser.h"
#include "comm/link/TSclComWindow.h"
#include "comm/link/TSclDeviceDispatcher.h"
#include "comm/link/TSclHandedDispatcher.h"
#include "platform/serialdev/SystemError.h"
#include "platform/serialdev/TtyControl.h"
#include "platform/sys/ScopeGuard.h"

#include <QCoreApplication>
#include <QTimer>
#include <thread>

namespace {
// A port destroyed while its dispatch thread still finishes a close (the port was freed from
// inside one of its own events) leaves the dispatcher to be freed once that thread is done:
// waiting for it here could wait for the very handler that is running.
void FreeWhenThreadsEnd(TSclBaseDispatcher* dispatcher) {
  // The dispatcher is deleted at once when its threads have ended or no application exists to run
  // a timer; otherwise the check repeats every 5 ms on the application's event loop until the
  // threads end.
  if (!dispatcher->ThreadsActive() || !QCoreApplication::instance()) {
    delete dispatcher;
    return;
  }
  QTimer::singleShot(5, QCoreApplication::instance(), [dispatcher] { FreeWhenThreadsEnd(dispatcher); });
}
} // namespace

TSclCustomComPort::TSclCustomComPort(QObject* owner) : TSclBaseComponent(owner) {}

// An exception from closing is shown, not let out of the destructor; a close still pending leaves
// the disowned dispatcher to FreeWhenThreadsEnd.
TSclCustomComPort::~TSclCustomComPort() {
  try {
    SetOpen(false);
  } catch (const std::exception& e) {
    SclShowException(e);
  }
  if (state_ == psClosing && dispatcher_) {
    dispatcher_->Disown();
    FreeWhenThreadsEnd(dispatcher_.release());
  }
  portUsers_.clear();
  savedTriggers_.Discard();
}

int TSclCustomComPort::Check(int code) const { return CheckResult(this, code); }

// While loading, only the wish is recorded and Loaded opens later. An open asked during a deferred
// close is remembered and carried out by FinishDeferredClose; an open while already open does
// nothing; a close cancels any remembered reopen.
void TSclCustomComPort::SetOpen(bool open) {
  if (IsLoading()) {
    open_ = open;
    if (open) openAfterLoad_ = true;
    return;
  }
  if (open) {
    if (state_ == psClosing) reopenAsked_ = true;
    else if (state_ == psClosed) OpenPort();
  } else {
    reopenAsked_ = false;
    ClosePort();
  }
}

// open_ is cleared before OpenPort, which sets it again only on success; a failure is shown
// instead of thrown out of loading.
void TSclCustomComPort::Loaded() {
  TSclBaseComponent::Loaded();
  if (openAfterLoad_) open_ = true;
  openAfterLoad_ = false;
  if (!open_) return;
  open_ = false;
  try {
    OpenPort();
  } catch (const std::exception& e) {
    open_ = false;
    SclShowException(e);
  }
}

// ComNumber 0 means no port chosen: without the prompt this raises NoPortSelected, and a chooser
// result of 0 or less (no choice) raises it too.
void TSclCustomComPort::ValidateComNumber() {
  if (comNumber_ != 0) return;
  if (!promptForPort_) RaiseSclError(SclErr::NoPortSelected);
  const int chosen = ChooseSclPort();
  if (chosen <= 0) RaiseSclError(SclErr::NoPortSelected);
  comNumber_ = chosen;
}

void TSclCustomComPort::CreateDispatcher() {
  // Only the dlWin32 layer is accepted; with tmOn the dispatcher takes the descriptor in
  // tapiHandle_ instead of opening a device.
  if (deviceLayer_ != dlWin32) RaiseSclError(SclErr::NullApi);
  if (tapiMode_ == tmOn) dispatcher_ = std::make_unique<TSclHandedDispatcher>(this, tapiHandle_);
  else dispatcher_ = std::make_unique<TSclDeviceDispatcher>(this);
}

// The settings the modem layer chose for its call stay in force.
void TSclCustomComPort::TakeHandedSettings() {
  if (tapiHandle_ == 0) RaiseSclError(SclErr::NotOpenedByTapi);
  SerialLineSettings line;
  SerialFlowSettings flow;
  // If either setting cannot be read, the properties keep their own values and no error is raised.
  if (TtyControl::GetLine(tapiHandle_, line) != 0 || TtyControl::GetFlow(tapiHandle_, flow) != 0) return;
  baud_ = line.Baud;
  parity_ = static_cast<TParity>(line.Parity);
  dataBits_ = line.DataBits;
  stopBits_ = line.StopBits == 0 ? 1 : 2;
  swFlow_ = flow.XonTransmit && flow.XonReceive ? swfBoth : flow.XonTransmit ? swfTransmit : flow.XonReceive ? swfReceive : swfNone;
  xonChar_ = flow.XonChar;
  xoffChar_ = flow.XoffChar;
  // Only the RTS handshake and the CTS requirement are carried over; the DTR and DSR flow settings
  // of the handed device are not.
  hwFlow_ = {};
  if (flow.RtsHandshake) hwFlow_ |= hwfUseRTS;
  if (flow.OutxCts) hwFlow_ |= hwfRequireCTS;
}

void TSclCustomComPort::InitDispatcher() {
  // The handed mode has no device path, so it passes an empty name.
  const QString name = tapiMode_ == tmOn ? QString() : ComPortDevicePath(comNumber_);
  const int r = dispatcher_->StartPort(name, baud_, rts_, dtr_, outSize_, inSize_, stopBits_, dataBits_, parity_);
  // The dispatcher codes -5, -2 and -3 are turned into the port's AlreadyOpen and BadId errors
  // before the general check of the result.
  if (r == -5) Check(SclErr::AlreadyOpen);
  if (r == -2 || r == -3) Check(SclErr::BadId);
  Check(r);
}

// With the force flag every setter acts even on an unchanged value.
void TSclCustomComPort::ApplySettings() {
  // The scope guard clears force_ even when a setter throws.
  force_ = true;
  const auto forceOff = OnScopeExit([this] { force_ = false; });
  SetTracing(tracing_);
  SetLogging(logging_);
  SetHWFlowOptions(hwFlow_);
  SetSWFlowOptions(swFlow_);
  SetXOnChar(xonChar_);
  SetXOffChar(xoffChar_);
  SetAvailLength(availLength_);
  SetDTR(dtr_);
  SetRTS(rts_);
  SetUseEventWord(useEventWord_);
  SetRS485Mode(rs485_);
  SetPriorityBoost(priorityBoost_);
}

// Errors in choosing the port or creating the dispatcher come before the guard; any failure inside
// it clears open_ and frees the dispatcher and window, leaving the port closed. NotifyPortOpen
// lies outside the guard, so a throwing user does not undo the open.
void TSclCustomComPort::OpenPort() {
  if (tapiMode_ != tmOn) ValidateComNumber();
  CreateDispatcher();
  {
    const auto undo = OnScopeFailure([this] {
      open_ = false;
      FreeDispatcher();
    });
    if (tapiMode_ == tmOn) TakeHandedSettings();
    InitDispatcher();
    // The state must be psOpen before RefreshEventNeed, which does nothing unless IsOpen.
    state_ = psOpen;
    RefreshEventNeed();
    ApplySettings();
    open_ = true;
    AttachWindow(true);
    // Triggers kept from the previous close are handed to the new dispatcher once, then discarded.
    if (triggersSaved_) {
      dispatcher_->RestoreTriggers(savedTriggers_);
      savedTriggers_.Discard();
      triggersSaved_ = false;
    }
  }
  NotifyPortOpen();
}

// open_ is cleared even when the port is not open, so a failed or pending open reads as closed.
void TSclCustomComPort::ClosePort() {
  open_ = false;
  if (state_ != psOpen) return;
  // The files are written as the port closes; one that cannot be must not keep it open.
  // The log, kept on by default, is formatted and written in the background.
  for (bool log : {false, true}) {
    try {
      SetTraceLog(log, tlDump, true);
    } catch (const std::exception& e) {
      SclShowException(e);
    }
  }
  tracing_ = logging_ = tlOff;
  // psClosing is set before the users are told, so their calls to send or create and arm triggers
  // return early while DropTrigger still works; the triggers are saved only after they have had
  // that chance.
  state_ = psClosing;
  NotifyPortClose();
  dispatcher_->SaveTriggers(savedTriggers_);
  triggersSaved_ = true;
  dispatcher_->StopPort();
  // A close the dispatcher cannot finish yet is handed to the window, which calls
  // FinishDeferredClose later; otherwise it is freed now.
  if (dispatcher_->ClosePending()) window_->PostClosePending(dispatcher_->Handle());
  else FreeDispatcher();
}

// The dispatcher goes first: once its threads have ended nothing can deliver to the window.
void TSclCustomComPort::FreeDispatcher() {
  dispatcher_.reset();
  // The window may not exist when an open failed before AttachWindow.
  if (window_) AttachWindow(false);
  state_ = psClosed;
}

void TSclCustomComPort::FinishDeferredClose() {
  if (state_ != psClosing) return;
  FreeDispatcher();
  if (reopenAsked_) {
    reopenAsked_ = false;
    OpenPort();
  }
}

// On detach dispatcher_ may already be gone, since FreeDispatcher resets it first.
void TSclCustomComPort::AttachWindow(bool on) {
  if (on) {
    window_ = new TSclComWindow(this);
    dispatcher_->AddWindowHandler(window_);
  } else {
    if (dispatcher_) dispatcher_->RemoveWindowHandler(window_);
    // Later: this may run inside the window's own handling of a message.
    window_->deleteLater();
    window_ = nullptr;
  }
}

// Passes 1 when any trigger event has a handler and 2 when none has.
void TSclCustomComPort::RefreshEventNeed() {
  if (!IsOpen()) return;
  const bool any = onTrigger_ || onTriggerAvail_ || onTriggerData_ || onTriggerStatus_ || onTriggerTimer_ ||
                   onTriggerLineError_ || onTriggerModemStatus_ || onTriggerOutbuffFree_ ||
                   onTriggerOutbuffUsed_ || onTriggerOutSent_;
  dispatcher_->RefreshHandlerNeed(any ? 1 : 2);
}

void TSclCustomComPort::NotifyPortOpen() {
  // The copy is walked backwards, so the last registered user is told first.
  const auto users = portUsers_; // a user may add or remove users meanwhile
  for (auto it = users.rbegin(); it != users.rend(); ++it) it->callback(*this, true);
  if (OpenedEvent) OpenedEvent(*this);
}

void TSclCustomComPort::NotifyPortClose() {
  const auto users = portUsers_;
  for (auto it = users.rbegin(); it != users.rend(); ++it) it->callback(*this, false);
  if (ClosedEvent) ClosedEvent(*this);
}

// Returns the index of the new record; the same key may be added more than once.
int TSclCustomComPort::AddPortUser(const void* key, TPortUserCallback callback) {
  portUsers_.push_back({key, std::move(callback)});
  return static_cast<int>(portUsers_.size()) - 1;
}

void TSclCustomComPort::RemovePortUser(const void* key) {
  std::erase_if(portUsers_, [&](const PortUser& u) { return u.key == key; });
}

TSclBaseDispatcher* TSclCustomComPort::ActiveDispatcher() {
  // Opens automatically only when there is no dispatcher, the component is not loading, the port
  // is not open and AutoOpen is set; during a deferred close the dispatcher still exists, so no
  // reopen starts here.
  if (!dispatcher_ && !IsLoading() && state_ != psOpen && autoOpen_) SetOpen(true);
  return dispatcher_.get();
}

TSclBaseDispatcher& TSclCustomComPort::RequireDispatcher() {
  TSclBaseDispatcher* d = ActiveDispatcher();
  if (!d) RaiseSclError(SclErr::CommNotOpen);
  return *d;
}

// Depth first in children order: each child is tested before its own children are searched, and
// the first match wins.
TSclCustomComPort* TSclCustomComPort::FindComPort(QObject* owner) {
  if (!owner) return nullptr;
  for (QObject* child : owner->children()) {
    if (auto* port = qobject_cast<TSclCustomComPort*>(child)) return port;
    if (auto* inner = FindComPort(child)) return inner;
  }
  return nullptr;
}

void TSclCustomComPort::YieldToDispatcher() {
  if (state_ != psClosing) std::this_thread::yield();
}

// An empty string queues nothing; a string larger than the output ring's room is refused whole
// with OutputBufferTooSmall rather than sent in part.
void TSclCustomComPort::SendString(const QByteArray& bytes) {
  if (state_ == psClosing) return;
  Check(RequireDispatcher().QueueBlock(bytes.constData(), static_cast<int>(bytes.size())));
}

void TSclCustomComPort::AddLogMark(const QString& text) {
  if (state_ == psClosing) return;
  if (logging_ == tlOn && IsOpen()) dispatcher_->AddLogMark(text);
}

// These queries never open the port: a closed or closing port answers 0 or false.
int TSclCustomComPort::InputCount() { return IsOpen() ? dispatcher_->InputCount() : 0; }
int TSclCustomComPort::OutputUsed() { return IsOpen() ? dispatcher_->OutputUsed() : 0; }
bool TSclCustomComPort::CtsState() { return IsOpen() && dispatcher_->CtsState(); }
bool TSclCustomComPort::DsrState() { return IsOpen() && dispatcher_->DsrState(); }
bool TSclCustomComPort::DcdState() { return IsOpen() && dispatcher_->DcdState(); }
bool TSclCustomComPort::LineGone() { return IsOpen() && dispatcher_->LineGone(); }
bool TSclCustomComPort::RingSeen() { return IsOpen() && dispatcher_->RingSeen(); }
int TSclCustomComPort::TakeLineError() { return IsOpen() ? dispatcher_->TakeLineError() : 0; }
bool TSclCustomComPort::TakeBreak() { return IsOpen() && dispatcher_->TakeBreak(); }

int TSclCustomComPort::NewTimerTrigger() {
  // While closing no trigger is made, and 0 is returned as the handle.
  if (state_ == psClosing) return 0;
  return Check(RequireDispatcher().NewTimerTrigger());
}

int TSclCustomComPort::NewStatusTrigger(int kind) {
  if (state_ == psClosing) return 0;
  return Check(RequireDispatcher().NewStatusTrigger(kind));
}

// Also while closing, so a user told of the close can take its triggers away before they
// are carried over to the next open.
void TSclCustomComPort::DropTrigger(int handle) {
  if (dispatcher_) Check(dispatcher_->DropTrigger(handle));
}

void TSclCustomComPort::ArmTimerTrigger(int handle, int ticks, bool activate) {
  if (state_ == psClosing) return;
  Check(RequireDispatcher().ArmTimerTrigger(handle, ticks, activate));
}

void TSclCustomComPort::ArmStatusTrigger(int handle, int value, bool activate) {
  if (state_ == psClosing) return;
  Check(RequireDispatcher().ArmStatusTrigger(handle, value, activate));
}

void TSclCustomComPort::DispatchTriggerMessage(uint32_t message, uint32_t shortParam, uint32_t longParam) {
  const int handle = static_cast<int>(shortParam);
  // For an avail message the short parameter is both the handle and the data; other messages carry
  // the low 16 bits of the long parameter, for example 0x12345 giving 0x2345.
  FireTrigger(message, handle, message == kSclTriggerAvail ? handle : static_cast<int>(longParam & 0xFFFF));
  switch (message) {
  case kSclTriggerAvail: FireTriggerAvail(handle); break;
  case kSclTriggerData: FireTriggerData(handle); break;
  case kSclTriggerTimer: FireTriggerTimer(handle); break;
  case kSclTriggerStatus:
    FireTriggerStatus(handle);
    switch (StatusKindOf(handle)) {
    case skModemStatus: FireTriggerModemStatus(); break;
    case skLineStatus: {
      const bool lineBreak = TakeBreak(); // first, so a break alone gives error 0
      // TakeLineError reports only the most important pending error and clears the other non-break
      // errors with it.
      FireTriggerLineError(TakeLineError(), lineBreak);
      break;
    }
    case skOutputFree: FireTriggerOutbuffFree(); break;
    case skOutputUsed: FireTriggerOutbuffUsed(); break;
    case skOutputSent: FireTriggerOutSent(); break;
    default: break;
    }
    break;
  default: break;
  }
}

void TSclCustomComPort::FireTrigger(uint32_t msg, int triggerHandle, int data) {
  if (onTrigger_) onTrigger_(*this, msg, triggerHandle, data);
}
void TSclCustomComPort::FireTriggerAvail(int count) {
  if (onTriggerAvail_) onTriggerAvail_(*this, count);
}
void TSclCustomComPort::FireTriggerData(int triggerHandle) {
  if (onTriggerData_) onTriggerData_(*this, triggerHandle);
}
void TSclCustomComPort::FireTriggerStatus(int triggerHandle) {
  if (onTriggerStatus_) onTriggerStatus_(*this, triggerHandle);
}
void TSclCustomComPort::FireTriggerTimer(int triggerHandle) {
  if (onTriggerTimer_) onTriggerTimer_(*this, triggerHandle);
}
void TSclCustomComPort::FireTriggerLineError(int error, bool lineBreak) {
  if (onTriggerLineError_) onTriggerLineError_(*this, error, lineBreak);
}
void TSclCustomComPort::FireTriggerModemStatus() {
  if (onTriggerModemStatus_) onTriggerModemStatus_(*this);
}
void TSclCustomComPort::FireTriggerOutbuffFree() {
  if (onTriggerOutbuffFree_) onTriggerOutbuffFree_(*this);
}
void TSclCustomComPort::FireTriggerOutbuffUsed() {
  if (onTriggerOutbuffUsed_) onTriggerOutbuffUsed_(*this);
}
void TSclCustomComPort::FireTriggerOutSent() {
  if (onTriggerOutSent_) onTriggerOutSent_(*this);
}
void TSclCustomComPort::FireWaitChar(char c) {
  if (onWaitChar_) onWaitChar_(*this, c);
}
