/*
 * Runs one outgoing data call at a time, driven by events from the modem layer. Dial checks the
 * com port and calls StartCall, which binds a new ModemDialer line so that replies, call states
 * and the close arrive through LineCallback. A connected state hands the line's data handle to the
 * com port. Every ending goes through CleanupCall, which drops the call and waits for Idle or the
 * drop-wait timer before FinishCleanup releases the line. FinishCleanup then either arms the
 * redial countdown, which leads to the next StartCall, or ends the series through EndForGood.
 * lineActive_, the redial timer and inCleanup_ together make up CallPending.
 */
#include "comm/link/TSclTapiDevice.h"

#include "comm/link/ComPortPaths.h"
#include "comm/link/ConfiguredModems.h"
#include "comm/link/ESclException.h"
#include "comm/link/SclErrorCodes.h"
#include "comm/link/SclExceptionDisplay.h"
#include "comm/link/SclTapiForms.h"
#include "comm/link/TSclAbstractTapiStatus.h"
#include "comm/link/TSclCustomComPort.h"
#include "comm/link/TSclTapiBinding.h"
#include "comm/link/TapiStatusText.h"
#include "platform/modem/ModemDialer.h"
#include "platform/sys/FormRegistry.h"
#include "platform/sys/TimingProfile.h"

namespace {
namespace S = ModemCallState;

constexpr int kNoSelect = -13930;
constexpr int kTapiBusy = -13928;
constexpr int kTapiNotSet = -13929;
constexpr int kCallUnavail = -13805;
constexpr int kTranslateFail = -13942;

// The search is recursive, so a partner nested below the owner's direct children is found too. A
// null owner gives null.
template <class T> T* FirstChild(QObject* owner) {
  return owner ? owner->findChild<T*>(QString(), Qt::FindChildrenRecursively) : nullptr;
}
} // namespace

TSclCustomTapiDevice::TSclCustomTapiDevice(QObject* owner) : TSclBaseComponent(owner) {
  // Each tick takes one from countdown_, so RetryWait is counted in ticks of this interval.
  redialTimer_.setInterval(TimingMs("tapi.redialTickMs", 1000));
  connect(&redialTimer_, &QTimer::timeout, this, &TSclCustomTapiDevice::RedialTick);
  dropWait_.setSingleShot(true);
  // This covers a modem that never reports Idle after Drop. The awaitingIdle_ check keeps a
  // timeout from finishing a clean-up that has already been finished.
  connect(&dropWait_, &QTimer::timeout, this, [this] {
    if (awaitingIdle_) FinishCleanup(); // the hang-up goes on without us
  });
  comPort_ = TSclCustomComPort::FindComPort(owner);
  // Only a port left on tmAuto is taken over; a mode the user set stays. The port is closed so
  // that the call's data channel can open it later.
  if (comPort_ && comPort_->TapiMode() == tmAuto) {
    comPort_->SetTapiMode(tmOn);
    comPort_->SetAutoOpen(false);
    comPort_->SetOpen(false);
  }
  if (auto* display = FirstChild<TSclAbstractTapiStatus>(owner)) SetStatusDisplay(display);
  if (auto* log = FirstChild<TSclTapiLog>(owner)) SetTapiLog(log);
  // The configured modems are listed now, so DeviceNames has content before the first Dial.
  InitializeTapi();
}

// The call's end is still logged, as the clean-up would have logged it; nobody is told.
TSclCustomTapiDevice::~TSclCustomTapiDevice() {
  // The events are cleared first, so nothing logged or reported while hanging up below reaches a
  // handler. The call log partner still receives its lines through Log.
  OnTapiStatus = nullptr;
  OnTapiLog = nullptr;
  OnTapiPortOpen = OnTapiPortClose = OnTapiConnect = OnTapiFail = nullptr;
  // This is taken before the timers stop, because a pending redial counts toward CallPending.
  // everOpened_ leaves out a device that never started a line.
  const bool callOpen = CallPending() && everOpened_;
  redialTimer_.stop();
  dropWait_.stop();
  if (line_) {
    try {
      // An exception must not leave the destructor, so it is shown here instead.
      CloseTapiPort();
    } catch (const std::exception& e) {
      SclShowException(e);
    }
    ReleaseLine();
    Log(TSclTapiLog::ltDropped);
  }
  // These repeat EndForGood's log lines, but without its status or OnTapiFail.
  if (!callOpen) return;
  Log(TSclTapiLog::ltCallFinish);
  if (!connected_) Log(TSclTapiLog::ltDialFail);
}

TSclCustomComPort* TSclCustomTapiDevice::ComPort() const { return comPort_; }
void TSclCustomTapiDevice::SetComPort(TSclCustomComPort* port) { comPort_ = port; }
TSclAbstractTapiStatus* TSclCustomTapiDevice::StatusDisplay() const { return statusDisplay_; }

void TSclCustomTapiDevice::SetStatusDisplay(TSclAbstractTapiStatus* display) {
  // The equality check ends the mutual linking: the display's setter calls back here, finds the
  // same pointer and returns.
  if (statusDisplay_ == display) return;
  statusDisplay_ = display;
  if (display && display->TapiDevice() != this) display->SetTapiDevice(this);
}

void TSclCustomTapiDevice::SetTapiLog(TSclTapiLog* log) {
  if (tapiLog_ == log) return;
  tapiLog_ = log;
  if (log && log->TapiDevice() != this) log->SetTapiDevice(this);
}

// inCleanup_ is included so that a Dial during a pending hang-up is refused as busy.
bool TSclCustomTapiDevice::CallPending() const { return lineActive_ || redialTimer_.isActive() || inCleanup_; }

void TSclCustomTapiDevice::InitializeTapi() { EnumLineDevices(); }

void TSclCustomTapiDevice::EnumLineDevices() { devices_ = ConfiguredModemNames(); }

int TSclCustomTapiDevice::DeviceIndex(bool mayAsk) {
  // The modems are listed again on every call, so a modem added or removed since the last lookup
  // is seen.
  EnumLineDevices();
  // The name as it stands: another spelling names no device.
  auto find = [this] { return int(devices_.indexOf(selectedDevice_)); };
  if (const int found = find(); found >= 0) return found;
  // Example: with exactly one configured modem and no name selected, that modem is taken without
  // asking.
  if (devices_.size() == 1 && selectedDevice_.isEmpty()) {
    selectedDevice_ = devices_.first();
    return 0;
  }
  if (!mayAsk || (!showTapiDevices_ && !showPorts_)) RaiseSclError(kNoSelect);
  // This chooser shows modems only, not ports, whatever ShowTapiDevices and ShowPorts say.
  DeviceSelectionRequest request;
  request.showTapiDevices = true;
  request.showPorts = false;
  request.deviceName = selectedDevice_;
  if (!ChooseTapiDevice(request) || request.deviceName.isEmpty()) RaiseSclError(kNoSelect);
  selectedDevice_ = request.deviceName;
  const int chosen = find();
  // The chosen name is checked against the fresh list; a name not among them raises.
  if (chosen < 0) RaiseSclError(kNoSelect);
  return chosen;
}

void TSclCustomTapiDevice::Dial(const QString& number) {
  // All the checks run before any state changes, so a refused Dial leaves a pending call
  // untouched.
  if (!comPort_) RaiseSclError(SclErr::PortNotAssigned);
  if (comPort_->TapiMode() == tmAuto) comPort_->SetTapiMode(tmOn);
  if (comPort_->TapiMode() != tmOn) RaiseSclError(kTapiNotSet);
  if (CallPending()) RaiseSclError(kTapiBusy);
  // Each Dial starts a fresh series at attempt 1 with redials allowed.
  attempt_ = 1;
  retry_ = true;
  connected_ = false;
  everOpened_ = false;
  dialText_ = number;
  StartCall();
}

void TSclCustomTapiDevice::StartCall() {
  // A start while a line is open does nothing.
  if (lineActive_) return;
  InitializeTapi();
  cancelled_ = false;
  dialing_ = true;
  replyResult_ = 0;
  // A redial does not ask: a modem gone from the settings since the first attempt ends the call.
  deviceIndex_ = DeviceIndex(attempt_ == 1);
  const std::optional<ModemConfig> modem = FindConfiguredModem(devices_[deviceIndex_]);
  // A listed modem whose settings cannot be found raises ETapiNoSelect.
  if (!modem) RaiseSclError(kNoSelect);
  line_ = std::make_unique<ModemDialer>();
  TSclTapiBinding::Bind(*line_, *this);
  lineActive_ = true;
  everOpened_ = true;
  lastState_ = 0;
  if (attempt_ == 1) Log(TSclTapiLog::ltCallStart);
  Log(TSclTapiLog::ltDialing);
  if (dialText_.isEmpty() || !IsModemDialable(dialText_)) {
    // Answered from the event loop, as every answer of the modem is; a device freed, or a
    // line released, meanwhile hears nothing.
    const QPointer<TSclCustomTapiDevice> self(this);
    ModemDialer* line = line_.get();
    QTimer::singleShot(0, line, [self, line] {
      if (self && self->line_.get() == line) self->LineCallback(TapiMsg::Reply, 0, TSclTapiBinding::kInvalidAddress, 0);
    });
    return;
  }
  // The com port's rate is used when it is positive, and 9600 otherwise.
  SerialLineSettings line;
  line.Baud = comPort_ && comPort_->Baud() > 0 ? comPort_->Baud() : 9600;
  line_->MakeCall(*modem, dialText_, line);
}

void TSclCustomTapiDevice::LineCallback(int message, int param1, int param2, int param3) {
  // The catch stops a handler's exception from unwinding into the modem layer.
  Q_UNUSED(param3);
  try {
    switch (message) {
    case TapiMsg::CallState:
      return DoLineCallState(param1, param2);
    case TapiMsg::Reply:
      return DoLineReply(param2);
    case TapiMsg::Close:
      return DoLineClose();
    default:
      return;
    }
  } catch (const std::exception& e) {
    SclShowException(e);
  }
}

void TSclCustomTapiDevice::DoLineReply(int result) {
  // Example: a result of -5 is stored as -5 and ends the call without a redial, while 5 is stored
  // as 0.
  replyResult_ = qMin(result, 0);
  if (result >= 0) return; // the call goes on; its states drive the rest
  Log(TSclTapiLog::ltDialFail);
  retry_ = false;
  CleanupCall(true);
  // This raises only when nobody listens on OnTapiFail. LineCallback catches the exception and
  // shows it.
  if (!OnTapiFail) RaiseSclError(kCallUnavail);
}

void TSclCustomTapiDevice::DoLineClose() { CleanupCall(true); }

void TSclCustomTapiDevice::DoLineCallState(int state, int mode) {
  lastState_ = state;
  switch (state) {
  case S::Idle:
    if (mode == S::NotHungUp) Log(TSclTapiLog::ltNotHungUp);
    DoStatus(false, false, TapiMsg::CallState, state, mode, 0);
    // An Idle state that answers this device's own Drop finishes that clean-up. An Idle state that
    // comes unprompted starts a clean-up, which may still redial.
    if (inCleanup_ && awaitingIdle_) return FinishCleanup();
    return CleanupCall(false);
  case S::Dialtone:
    return DoStatus(true, false, TapiMsg::CallState, state, mode, 0);
  case S::Accepted:
  case S::Dialing:
  case S::Ringback:
  case S::Proceeding:
    return DoStatus(false, false, TapiMsg::CallState, state, mode, 0);
  case S::Busy:
    Log(TSclTapiLog::ltBusy);
    DoStatus(false, false, TapiMsg::CallState, state, mode, 0);
    // Busy, SpecialInfo and Disconnected end the attempt with redials still allowed.
    return CleanupCall(false);
  case S::SpecialInfo:
    DoStatus(false, false, TapiMsg::CallState, state, mode, 0);
    return CleanupCall(false);
  case S::Connected:
    // Only the first Connected state counts; repeats are ignored.
    if (!connected_) CallConnected();
    return;
  case S::Disconnected:
    DoStatus(false, false, TapiMsg::CallState, state, mode, 0);
    if (mode == ModemDisconnect::Busy) Log(TSclTapiLog::ltBusy);
    return CleanupCall(false);
  default:
    return;
  }
}

// A data channel the com port cannot take is no connection: the call is hung up and ends
// as a failed one, so that whoever waits for it hears of it.
void TSclCustomTapiDevice::CallConnected() {
  // The redial is stopped and retry_ cleared first, so any later ending of this call is final.
  redialTimer_.stop();
  retry_ = false;
  try {
    OpenTapiPort();
  } catch (const std::exception& e) {
    SclShowException(e);
    // connected_ is still false here, so EndForGood logs "dial failed" and raises OnTapiFail.
    CleanupCall(true);
    return;
  }
  connected_ = true;
  DoStatus(false, true, TapiMsg::CallState, S::Connected, 0, 0);
  if (OnTapiConnect) OnTapiConnect(*this);
  Log(TSclTapiLog::ltConnected);
}

void TSclCustomTapiDevice::OpenTapiPort() {
  if (!comPort_) RaiseSclError(SclErr::PortNotAssigned);
  // An open port is closed first, so it reopens on the call's handle.
  if (comPort_->Open()) comPort_->SetOpen(false);
  const int handle = line_ ? line_->DataHandle() : -1;
  if (handle < 0) RaiseSclError(SclErr::NotOpenedByTapi);
  comPort_->SetTapiMode(tmOn);
  comPort_->SetTapiHandle(handle); // the port owns the descriptor from here on
  comPort_->SetTapiInputTap(line_->DataWatch());
  comPort_->SetOpen(true);
  if (OnTapiPortOpen) OnTapiPortOpen(*this);
}

bool TSclCustomTapiDevice::CloseTapiPort() {
  if (!comPort_) return false;
  // The result tells FinishCleanup whether OnTapiPortClose is due. The handle and input tap are
  // cleared only in tmOn, so a direct port's settings stay as they are.
  const bool wasOpen = comPort_->Open() && comPort_->TapiMode() == tmOn;
  if (wasOpen) comPort_->SetOpen(false);
  if (comPort_->TapiMode() == tmOn) {
    comPort_->SetTapiHandle(0);
    comPort_->SetTapiInputTap({});
  }
  return wasOpen;
}

bool TSclCustomTapiDevice::CancelCall() {
  cancelled_ = true;
  Log(TSclTapiLog::ltCancelled);
  CleanupCall(true);
  return true;
}

// The line's part ends when the modem has hung up (the call state Idle), or after the
// drop wait whatever the modem does; the layer finishes a hang-up by itself.
void TSclCustomTapiDevice::CleanupCall(bool noRetry) {
  // noRetry is recorded even while a clean-up is under way, so a CancelCall during a hang-up still
  // stops the redial.
  if (noRetry) cleanupNoRetry_ = true;
  if (inCleanup_) return;
  inCleanup_ = true;
  cleanupWasConnected_ = connected_;
  portWasOpen_ = false;
  if (lineActive_) {
    portWasOpen_ = CloseTapiPort();
    if (line_ && line_->HasCall()) {
      awaitingIdle_ = true;
      dropWait_.start(TimingMs("tapi.dropWaitMs", 30000));
      // FinishCleanup follows later, from the Idle state or the drop-wait timeout.
      line_->Drop();
      return;
    }
  }
  FinishCleanup();
}

void TSclCustomTapiDevice::FinishCleanup() {
  awaitingIdle_ = false;
  dropWait_.stop();
  const bool lineWasActive = lineActive_;
  if (lineActive_) {
    ReleaseLine();
    lineActive_ = false;
    if (portWasOpen_ && OnTapiPortClose) OnTapiPortClose(*this);
    Log(TSclTapiLog::ltDropped);
  }
  const bool wasConnected = cleanupWasConnected_;
  // inCleanup_ is cleared before the timer starts, and the running timer keeps CallPending true.
  if (cleanupNoRetry_) retry_ = false;
  cleanupNoRetry_ = false;
  inCleanup_ = false;
  // Example: with MaxAttempts 3, a busy first attempt sets countdown_ to RetryWait and starts the
  // timer, while a third failure ends the call. With MaxAttempts 0 or 1 there is never a redial.
  if (retry_ && attempt_ < maxAttempts_) {
    countdown_ = retryWait_;
    redialTimer_.start();
    return;
  }
  EndForGood(lineWasActive, wasConnected);
}

// A line still hanging up finishes by itself; should its modem not be seen to hang up,
// the call log hears of it even after this device has gone.
void TSclCustomTapiDevice::ReleaseLine() {
  std::function<void(bool)> told;
  if (tapiLog_)
    told = [name = tapiLog_->TapiHistoryName(), dial = dialText_](bool hungUp) {
      if (!hungUp) TSclTapiLog::AppendLine(name, TSclTapiLog::ltNotHungUp, dial);
    };
  ModemDialer::Release(std::move(line_), std::move(told));
}

void TSclCustomTapiDevice::EndForGood(bool lineWasActive, bool wasConnected) {
  redialTimer_.stop(); // its next tick would only stop it
  // This returns early when no line was ever opened, as with CancelCall before any Dial.
  if (!lineWasActive && !everOpened_) return;
  dialing_ = false;
  DoStatus(false, true, 0, 0, 0, 0);
  Log(TSclTapiLog::ltCallFinish);
  if (wasConnected) return;
  Log(TSclTapiLog::ltDialFail);
  if (OnTapiFail) OnTapiFail(*this);
}

void TSclCustomTapiDevice::RedialTick() {
  // Example: with RetryWait 60, the ticks report 59 down to 1 and the next tick redials. With
  // RetryWait 0, the first tick redials.
  --countdown_;
  if (lineActive_ || !retry_) return redialTimer_.stop();
  if (countdown_ < 1) {
    redialTimer_.stop();
    ++attempt_;
    try {
      StartCall();
    } catch (const std::exception& e) {
      // The modem is gone from the settings: this attempt fails like one the modem refused.
      SclShowException(e);
      // Clearing these makes the failure final, and EndForGood logs it as a call that never
      // connected.
      lineActive_ = false;
      retry_ = false;
      EndForGood(true, false);
    }
    return;
  }
  DoStatus(false, false, TapiMsg::Device, TapiMsg::RedialCountdown, countdown_, 0);
}

void TSclCustomTapiDevice::DoStatus(bool first, bool last, int message, int param1, int param2, int param3) {
  // deviceIndex_ is the index last resolved by StartCall, and -1 before any call.
  if (statusDisplay_) statusDisplay_->UpdateDisplay(first, last, deviceIndex_, message, param1, param2, param3);
  if (OnTapiStatus) OnTapiStatus(*this, first, last, deviceIndex_, message, param1, param2, param3);
}

void TSclCustomTapiDevice::Log(TSclTapiLog::TTapiLogEvent event) {
  if (tapiLog_) tapiLog_->UpdateLog(event);
  if (OnTapiLog) OnTapiLog(*this, event);
}

QString TSclCustomTapiDevice::TranslateAddress(const QString& dialString) {
  ModemConfig modem;
  // With no modem under the selected name, a default ModemConfig is used instead of raising.
  if (const std::optional<ModemConfig> selected = FindConfiguredModem(selectedDevice_)) modem = *selected;
  const std::optional<QString> text = ModemDialText(modem, dialString);
  if (!text) RaiseSclError(kTranslateFail);
  return *text;
}

bool TSclCustomTapiDevice::ChooseDevice() {
  DeviceSelectionRequest request;
  request.showTapiDevices = showTapiDevices_;
  request.showPorts = showPorts_;
  // A com port in tmOff presets the chooser to that port's number; otherwise it is preset to the
  // selected modem.
  if (comPort_ && comPort_->TapiMode() == tmOff) {
    request.mode = tmOff;
    request.portNumber = comPort_->ComNumber();
  } else {
    request.mode = tmAuto;
    request.deviceName = selectedDevice_;
  }
  if (!ChooseTapiDevice(request)) return false;
  if (request.mode == tmOff) {
    if (comPort_) {
      comPort_->SetTapiMode(tmOff);
      comPort_->SetComNumber(request.portNumber);
    }
  } else {
    if (comPort_) comPort_->SetTapiMode(request.mode);
    selectedDevice_ = request.deviceName;
  }
  return true;
}

ModemConfig TSclCustomTapiDevice::ReadDevConfig() {
  // DeviceIndex may open the chooser when no modem is selected.
  const int index = DeviceIndex();
  const std::optional<ModemConfig> modem = FindConfiguredModem(devices_[index]);
  if (!modem) RaiseSclError(kNoSelect);
  return *modem;
}

void TSclCustomTapiDevice::WriteDevConfig(const ModemConfig& config) {
  const int index = DeviceIndex();
  // The settings are saved under the current name, and then the selection follows the new name, so
  // a renamed modem stays selected.
  SaveConfiguredModem(config, devices_[index]);
  selectedDevice_ = config.Name.trimmed();
  EnumLineDevices();
}

ModemConfig TSclCustomTapiDevice::EditDevConfig(const ModemConfig& config) {
  ModemConfigRequest request{config};
  // A nonzero form result means the window was accepted.
  return FormRegistry::Show(request) != 0 ? request.modem : config;
}

int TSclCustomTapiDevice::GetDevComNumber() {
  if (!line_) return 0;
  // The port numbers 1 to kSclHighestPort are searched for a device path equal to the line's.
  for (int n = 1; n <= kSclHighestPort; ++n)
    if (ComPortDevicePath(n) == line_->DevicePath()) return n;
  return 0;
}

void TSclCustomTapiDevice::Assign(const TSclCustomTapiDevice& source) {
  if (&source == this) return;
  // Only the settings are copied; the call state, the partners and the events stay.
  selectedDevice_ = source.selectedDevice_;
  answerOnRing_ = source.answerOnRing_;
  retryWait_ = source.retryWait_;
  maxAttempts_ = source.maxAttempts_;
  showTapiDevices_ = source.showTapiDevices_;
  showPorts_ = source.showPorts_;
}
