// The com port's property setters: each stores its value and, while the port is open,
// acts on the dispatcher at once. An unchanged value does nothing unless the component is
// applying all of its settings (the force flag, at every open).
#include "comm/link/TSclBaseDispatcher.h"
#include "comm/link/TSclCustomComPort.h"

#include "platform/sys/ScopeGuard.h"

// Any other layer, or any call while the port is not fully closed, is ignored, so the layer can
// only change between sessions.
void TSclCustomComPort::SetDeviceLayer(TDeviceLayer layer) {
  if (layer == dlWin32 && state_ == psClosed) deviceLayer_ = layer; // the only layer there is
}

// A closed port just stores the number; an open one is closed and reopened on the new device.
void TSclCustomComPort::SetComNumber(int number) {
  if (number == comNumber_ && !force_) return;
  if (!IsOpen()) {
    comNumber_ = number;
    return;
  }
  // The trace and log states are saved around ClosePort and put back, so the reopened port keeps
  // the states it had before the switch.
  const TTraceLogState tracing = tracing_, logging = logging_;
  ClosePort();
  comNumber_ = number;
  tracing_ = tracing;
  logging_ = logging;
  // If the close is still under way, only reopenAsked_ records the request and nothing is opened
  // here.
  if (state_ == psClosing) reopenAsked_ = true;
  else OpenPort();
}

// Each line setter stores its value before the dispatcher call, then sends all four current line
// values together, so the new value stays stored whatever Check makes of the result.
#define TB_LINE_SETTER(Name, member, Type)                                       \
  void TSclCustomComPort::Set##Name(Type value) {                                \
    if (value == member && !force_) return;                                      \
    member = value;                                                              \
    if (IsOpen()) Check(dispatcher_->ChangeLine(baud_, parity_, dataBits_, stopBits_)); \
  }
TB_LINE_SETTER(Baud, baud_, int)
TB_LINE_SETTER(Parity, parity_, TParity)
TB_LINE_SETTER(DataBits, dataBits_, int)
TB_LINE_SETTER(StopBits, stopBits_, int)
#undef TB_LINE_SETTER

// Queue sizes take effect at the next open: the rings keep their size while open.
void TSclCustomComPort::SetInSize(int size) { inSize_ = size; }
void TSclCustomComPort::SetOutSize(int size) { outSize_ = size; }

// On an open port the line is driven first; a result of 1 from Check leaves dtr_ unchanged, since
// the line is then under handshake. A closed port only stores the level, for the forced pass at
// open to apply.
void TSclCustomComPort::SetDTR(bool level) {
  if (level == dtr_ && !force_) return;
  if (IsOpen() && Check(dispatcher_->DriveDtr(level)) == 1) return; // under handshake
  dtr_ = level;
}

// Same rule as SetDTR: a result of 1 keeps the stored RTS level.
void TSclCustomComPort::SetRTS(bool level) {
  if (level == rts_ && !force_) return;
  if (IsOpen() && Check(dispatcher_->DriveRts(level)) == 1) return;
  rts_ = level;
}

void TSclCustomComPort::SetHWFlowOptions(THWFlowOptions options) {
  if (options == hwFlow_ && !force_) return;
  if (options) {
    // Enabling hardware flow fills in zero or out-of-range thresholds: full at 90% and resume at
    // 10% of the input size, e.g. inSize_ 4096 gives 3686 and 409.
    if (bufferFull_ == 0 || bufferFull_ > inSize_) bufferFull_ = static_cast<int>(inSize_ * 0.9);
    if (bufferResume_ == 0 || bufferResume_ > bufferFull_) bufferResume_ = static_cast<int>(inSize_ * 0.1);
  }
  // The dispatcher is called even for an empty option set, getting the option bits as an int.
  if (IsOpen()) Check(dispatcher_->EnableHardwareFlow(bufferFull_, bufferResume_, static_cast<int>(options)));
  hwFlow_ = options;
  // RTS or CTS handshake and RS-485 exclude each other; only the stored RS-485 flag is cleared
  // here.
  if (options & (hwfUseRTS | hwfRequireCTS)) rs485_ = false;
}

void TSclCustomComPort::SetSWFlowOptions(TSWFlowOptions options) {
  if (options == swFlow_ && !force_) return;
  static const int kBits[] = {0, 2, 1, 3}; // none, receive, transmit, both
  // options indexes the table directly, so its value must stay within 0 to 3.
  const int bits = kBits[options];
  if (bits) {
    // Software flow shares the thresholds with hardware flow but fills them in at 75% and 25%,
    // e.g. 4096 gives 3072 and 1024, again only when zero or out of range.
    if (bufferFull_ == 0 || bufferFull_ > inSize_) bufferFull_ = static_cast<int>(inSize_ * 0.75);
    if (bufferResume_ == 0 || bufferResume_ > bufferFull_) bufferResume_ = static_cast<int>(inSize_ * 0.25);
  }
  if (IsOpen())
    Check(bits ? dispatcher_->EnableSoftwareFlow(bufferFull_, bufferResume_, bits) : dispatcher_->DisableSoftwareFlow());
  swFlow_ = options;
}

void TSclCustomComPort::ApplyFlowAgain() {
  const bool wasForced = force_;
  force_ = true;
  // The guard puts back the earlier force flag even if a setter leaves by an exception, so a
  // forced open pass stays forced.
  const auto restore = OnScopeExit([this, wasForced] { force_ = wasForced; });
  SetHWFlowOptions(hwFlow_);
  SetSWFlowOptions(swFlow_);
}

void TSclCustomComPort::SetBufferFull(int n) {
  // A level above the input size becomes 90% of the value given: 5000 with inSize_ 4096 gives
  // 4500, which still exceeds 4096, so an enabled flow setter in ApplyFlowAgain replaces it with
  // its own default.
  bufferFull_ = n > inSize_ ? static_cast<int>(n * 0.9) : n;
  ApplyFlowAgain();
}

void TSclCustomComPort::SetBufferResume(int n) {
  // A resume level above the full level becomes 10% of the full level, e.g. full 3686 gives 368.
  bufferResume_ = n > bufferFull_ ? static_cast<int>(bufferFull_ * 0.1) : n;
  ApplyFlowAgain();
}

void TSclCustomComPort::SetXOnChar(char c) {
  if (c == xonChar_ && !force_) return;
  xonChar_ = c;
  // The two characters always go to the dispatcher as a pair, so changing one resends the other as
  // stored.
  if (IsOpen()) Check(dispatcher_->SetFlowChars(xonChar_, xoffChar_));
}

void TSclCustomComPort::SetXOffChar(char c) {
  if (c == xoffChar_ && !force_) return;
  xoffChar_ = c;
  if (IsOpen()) Check(dispatcher_->SetFlowChars(xonChar_, xoffChar_));
}

void TSclCustomComPort::SetUseEventWord(bool use) {
  // No unchanged-value check: the option bit is set on every call while the port is open.
  useEventWord_ = use;
  if (IsOpen()) dispatcher_->SetOptionBit(TSclBaseDispatcher::optUseEventWord, use);
}

void TSclCustomComPort::SetRS485Mode(bool on) {
  if (on == rs485_ && !force_) return;
  rs485_ = on;
  if (on) {
    // Turning RS-485 on clears the RTS and CTS bits straight in hwFlow_, without the dispatcher
    // call SetHWFlowOptions would make, then lowers RTS.
    hwFlow_ &= ~THWFlowOptions(hwfUseRTS | hwfRequireCTS);
    SetRTS(false);
  }
  if (IsOpen()) dispatcher_->SetRs485(on);
}

void TSclCustomComPort::SetAvailLength(int n) {
  if (n == availLength_ && !force_) return;
  availLength_ = n;
  if (IsOpen()) Check(dispatcher_->AvailLength(n));
}

void TSclCustomComPort::SetPriorityBoost(int boost) {
  if (boost == priorityBoost_ && !force_) return;
  priorityBoost_ = boost;
  if (IsOpen()) dispatcher_->SetPriorityBoost(boost);
}

void TSclCustomComPort::SetTraceSize(int size) {
  // The size is capped first; an equal size does nothing even under the force flag.
  size = std::min(size, TSclTrace::kMaxEntries);
  if (size == traceSize_) return;
  traceSize_ = size;
  // A running or paused trace is stopped and started again at the new size, ending up on even if
  // it was paused.
  if (IsOpen() && (tracing_ == tlOn || tracing_ == tlPause)) {
    dispatcher_->StopTrace();
    Check(dispatcher_->StartTrace(traceSize_));
    tracing_ = tlOn;
  }
}

void TSclCustomComPort::SetLogSize(int size) {
  size = std::min(size, TSclDispatchLog::kMaxSize);
  if (size == logSize_) return;
  logSize_ = size;
  // Stop frees the log's ring, so Start builds a new one of the new size; entries so far are lost
  // and a paused log ends up on.
  if (IsOpen() && (logging_ == tlOn || logging_ == tlPause)) {
    dispatcher_->StopLog();
    dispatcher_->StartLog(logSize_);
    logging_ = tlOn;
  }
}

void TSclCustomComPort::SetTracing(TTraceLogState state) { SetTraceLog(false, state); }
void TSclCustomComPort::SetLogging(TTraceLogState state) { SetTraceLog(true, state); }

// Tracing and logging work alike; only the dispatcher's operations and the sizes, names
// and hex choice differ.
void TSclCustomComPort::SetTraceLog(bool log, TTraceLogState state, bool later) {
  // current refers to the member being changed, so every branch below updates the trace or log
  // state in place.
  TTraceLogState& current = log ? logging_ : tracing_;
  if (state_ == psClosing) return;
  if (!IsOpen()) {
    // A closed port records only On or Off; any other request becomes Off.
    current = (state == tlOff || state == tlOn) ? state : tlOff;
    return;
  }
  if (state == current && !force_) return;
  TSclBaseDispatcher& d = *dispatcher_;
  // A paused run still counts as running, so it can be stopped, dumped or cleared.
  const bool running = current == tlOn || current == tlPause;
  switch (state) {
  case tlOff:
    if (running) log ? d.StopLog() : d.StopTrace();
    current = tlOff;
    break;
  case tlOn:
    // Leaving a pause resumes the same run; from Off, or under force, a new run starts at the
    // configured size.
    if (current == tlPause && !force_) log ? d.ResumeLog() : d.ResumeTrace();
    else if (log) d.StartLog(logSize_);
    else Check(d.StartTrace(traceSize_));
    current = tlOn;
    break;
  case tlDump:
  case tlAppend:
    // Without a run there is nothing to dump and the state is left as it is.
    if (!running) break;
    log ? d.ResumeLog() : d.ResumeTrace();
    // With later set, the log goes to the background writer and is not waited for; a trace is
    // always written at once. Either way the state ends Off.
    if (log && later) d.DumpLogLater(logName_, state == tlAppend, logHex_);
    else Check(log ? d.DumpLog(logName_, state == tlAppend, logHex_) : d.DumpTrace(traceName_, state == tlAppend, traceHex_));
    current = tlOff;
    break;
  case tlClear:
    // Clearing keeps the state, so a paused run stays paused.
    if (running) log ? d.ClearLog() : d.ClearTrace();
    break;
  case tlPause:
    // Only a run that is on can be paused.
    if (current != tlOn) break;
    log ? d.PauseLog() : d.PauseTrace();
    current = tlPause;
    break;
  }
}

void TSclCustomComPort::SetOnTrigger(TTriggerEvent e) {
  // Every trigger-handler setter follows this pattern: move the callback in, then call
  // RefreshEventNeed once the member holds it.
  onTrigger_ = std::move(e);
  RefreshEventNeed();
}
void TSclCustomComPort::SetOnTriggerAvail(TTriggerAvailEvent e) {
  onTriggerAvail_ = std::move(e);
  RefreshEventNeed();
}
void TSclCustomComPort::SetOnTriggerData(TTriggerHandleEvent e) {
  onTriggerData_ = std::move(e);
  RefreshEventNeed();
}
void TSclCustomComPort::SetOnTriggerStatus(TTriggerHandleEvent e) {
  onTriggerStatus_ = std::move(e);
  RefreshEventNeed();
}
void TSclCustomComPort::SetOnTriggerTimer(TTriggerHandleEvent e) {
  onTriggerTimer_ = std::move(e);
  RefreshEventNeed();
}
void TSclCustomComPort::SetOnTriggerLineError(TTriggerLineErrorEvent e) {
  onTriggerLineError_ = std::move(e);
  RefreshEventNeed();
}
void TSclCustomComPort::SetOnTriggerModemStatus(TTriggerNotifyEvent e) {
  onTriggerModemStatus_ = std::move(e);
  RefreshEventNeed();
}
void TSclCustomComPort::SetOnTriggerOutbuffFree(TTriggerNotifyEvent e) {
  onTriggerOutbuffFree_ = std::move(e);
  RefreshEventNeed();
}
void TSclCustomComPort::SetOnTriggerOutbuffUsed(TTriggerNotifyEvent e) {
  onTriggerOutbuffUsed_ = std::move(e);
  RefreshEventNeed();
}
void TSclCustomComPort::SetOnTriggerOutSent(TTriggerNotifyEvent e) {
  onTriggerOutSent_ = std::move(e);
  RefreshEventNeed();
}

void TSclCustomComPort::Assign(const TSclCustomComPort& source) {
  // Copies settings, not the connection: open_ ends false. The line-error, modem-status and
  // output-buffer handlers, and the RS-485, event-word, priority and hex settings, are not copied
  // and keep this port's values.
  if (&source == this) return;
  portUsers_ = source.portUsers_;
  // An open source's current triggers are held by its dispatcher, so they are saved into this port
  // with triggersSaved_ set.
  if (source.IsOpen()) {
    source.dispatcher_->SaveTriggers(savedTriggers_);
    triggersSaved_ = true;
  }
  deviceLayer_ = source.deviceLayer_;
  comNumber_ = source.comNumber_;
  baud_ = source.baud_;
  parity_ = source.parity_;
  dataBits_ = source.dataBits_;
  stopBits_ = source.stopBits_;
  inSize_ = source.inSize_;
  outSize_ = source.outSize_;
  dtr_ = source.dtr_;
  rts_ = source.rts_;
  bufferFull_ = source.bufferFull_;
  bufferResume_ = source.bufferResume_;
  hwFlow_ = source.hwFlow_;
  swFlow_ = source.swFlow_;
  xonChar_ = source.xonChar_;
  xoffChar_ = source.xoffChar_;
  tracing_ = source.tracing_;
  traceSize_ = source.traceSize_;
  traceName_ = source.traceName_;
  logging_ = source.logging_;
  logSize_ = source.logSize_;
  logName_ = source.logName_;
  availLength_ = source.availLength_;
  onTrigger_ = source.onTrigger_;
  onTriggerAvail_ = source.onTriggerAvail_;
  onTriggerData_ = source.onTriggerData_;
  onTriggerStatus_ = source.onTriggerStatus_;
  onTriggerTimer_ = source.onTriggerTimer_;
  OpenedEvent = source.OpenedEvent;
  ClosedEvent = source.ClosedEvent;
  tapiMode_ = source.tapiMode_;
  open_ = false;
}
