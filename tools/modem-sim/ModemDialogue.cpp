/*
 * Runs the modem as a state machine fed with host bytes, register bytes and time. In Command and
 * OnlineCommand, host bytes build command lines that are parsed and executed; in Online, they are
 * timed onto the line for escape detection and passed to the register. State moves from Command to
 * Dialing in Dial, to Online in Connect, and between Online and OnlineCommand on escape and ATO.
 * EndCall returns it to Command. Timed work (dial results, the escape after its guard time,
 * closing a run of data) is announced by DueUs and done in OnTime, which the caller must invoke
 * once that time is reached. All output goes through the Port.
 */
#include "modem-sim/ModemDialogue.h"

#include <algorithm>

namespace {
// Characters beyond this are dropped, and the line is refused with ERROR when it ends.
constexpr qsizetype kMaxLine = 255;    // command line characters a modem keeps
constexpr qint64 kQuietFlowUs = 100000; // a pause that ends a run of data in the transcript
} // namespace

ModemDialogue::ModemDialogue(const ModemSimConfig& config, ModemNumbers& numbers, Port& port)
    : config_(config), numbers_(numbers), port_(port) {}

qint64 ModemDialogue::GuardUs() const {
  // The register counts fiftieths of a second scaled by the config. With a register value of 50
  // and guardMs 1000: 50*1000*1000/50 = 1,000,000 µs.
  return qint64(settings_.S(ModemSettings::GuardTime)) * config_.guardMs * 1000 / 50;
}

// X0 reports a connection without its rate.
int ModemDialogue::ConnectBaud() const { return settings_.ResultLevel() == 0 ? 0 : config_.baud; }

void ModemDialogue::Record(ModemEvent::Kind kind, qint64 now, const QString& text) { port_.Record({kind, now, text}); }

void ModemDialogue::Send(const ModemResult& result, qint64 now) {
  // Nothing is sent when muted or when Bytes yields nothing; the transcript still gets the result,
  // marked quiet.
  const QByteArray bytes = config_.mute ? QByteArray() : result.Bytes(settings_);
  QString text = result.Text();
  if (bytes.isEmpty()) text += QStringLiteral(" (quiet: not sent)");
  else if (!settings_.Verbose()) text = QStringLiteral("%1 (%2)").arg(result.Number()).arg(text);
  Record(ModemEvent::Result, now, text);
  port_.ToHost(bytes);
}

// A run of data is recorded 100 ms after its last bytes unless other traffic closes it sooner.
qint64 ModemDialogue::FlowDueUs() const { return flowBytes_ > 0 ? flowLastUs_ + kQuietFlowUs : -1; }

qint64 ModemDialogue::DueUs() const {
  if (state_ == State::Dialing) return dialDueUs_;
  if (state_ != State::Online) return -1;
  const qint64 escape = escape_.DueUs(GuardUs());
  const qint64 flow = FlowDueUs();
  // Returns the earlier of the two pending times, or -1 when neither is pending.
  return escape < 0 ? flow : flow < 0 ? escape : std::min(escape, flow);
}

void ModemDialogue::OnTime(qint64 now) {
  // A silent number has dialDueUs_ at -1, so only a host byte ends that dial.
  if (state_ == State::Dialing && dialDueUs_ >= 0 && now >= dialDueUs_) DialResult(now);
  // A dial result that connected has just made the state Online, so the checks below run in the
  // same call.
  if (state_ != State::Online) return;
  // The data run is flushed before the escape so that the transcript keeps its order.
  if (FlowDueUs() >= 0 && now >= FlowDueUs()) FlushFlow();
  const qint64 escape = escape_.DueUs(GuardUs());
  if (escape >= 0 && now >= escape) Escape(now);
}

void ModemDialogue::OnHost(const QByteArray& bytes, qint64 now) {
  if (state_ == State::Online) {
    OnDataFromHost(bytes, now);
    return;
  }
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (state_ == State::Online) { // ATO in the middle of what came: the rest is data
      OnDataFromHost(bytes.mid(i), now);
      return;
    }
    OnCommandByte(bytes[i], now);
  }
}

void ModemDialogue::OnCommandByte(char c, qint64 now) {
  if (state_ == State::Dialing) {
    // Any byte but a line feed ends the dial; it then counts as the start of a command
    // line, so that "ATH" typed over a dial both aborts it and hangs up.
    if (quint8(c) == settings_.S(ModemSettings::LineFeed)) return;
    AbortDial(now);
  }
  // The echo also covers the byte that aborted a dial.
  if (settings_.Echo() && !config_.mute) port_.ToHost(QByteArray(1, c));
  const quint8 b = quint8(c);
  // Line end is tested before line feed, so if both registers hold the same byte it ends the line.
  if (b == settings_.S(ModemSettings::LineEnd)) {
    OnLine(now);
  } else if (b == settings_.S(ModemSettings::LineFeed)) {
  } else if (b == settings_.S(ModemSettings::Backspace)) {
    if (!line_.isEmpty()) line_.chop(1);
  } else if (line_.size() < kMaxLine) {
    line_.append(c);
  } else {
    // The byte is lost, and the flag refuses the whole line at its end.
    lineTooLong_ = true;
  }
}

// A command line is complete: anything before "AT" is ignored, a line without it too.
void ModemDialogue::OnLine(qint64 now) {
  // The line is copied and cleared before executing, since EndCall clears line_ and the next line
  // must start empty.
  const QByteArray line = line_;
  const bool tooLong = lineTooLong_;
  line_.clear();
  lineTooLong_ = false;
  // The search ignores case; "xxAT" ignores the "xx" and both records and parses from "AT".
  const qsizetype at = line.toUpper().indexOf("AT");
  if (at < 0) {
    if (!line.trimmed().isEmpty()) Record(ModemEvent::Command, now, QString::fromLatin1(line) + QStringLiteral(" (no AT: ignored)"));
    return;
  }
  const QByteArray command = line.mid(at);
  const AtCommandLine parsed = AtCommandLine::Parse(command.mid(2));
  QString text = QString::fromLatin1(command);
  if (config_.mute) text += QStringLiteral(" (mute: no answer)");
  else if (tooLong) text += QStringLiteral(" (refused: the line is too long)");
  else if (!parsed.Ok()) text += QStringLiteral(" (refused: %1)").arg(parsed.Problem());
  Record(ModemEvent::Command, now, text);
  if (config_.mute) return;
  // A refused line executes nothing, not even the steps that parsed.
  if (tooLong || !parsed.Ok()) Send({ModemResult::Error}, now);
  else Execute(parsed, now);
}

void ModemDialogue::Execute(const AtCommandLine& line, qint64 now) {
  // Online and Dial return without OK because they send their own result, now or after the dial.
  // The parser lets nothing follow O, and D takes the rest of the line.
  for (const AtStep& step : line.Steps()) {
    switch (step.kind) {
    case AtStep::Setting: settings_.Set(step.name, step.number); break;
    case AtStep::SetRegister: settings_.SetS(step.number, step.value); break;
    case AtStep::ShowRegister: ShowRegister(step.number); break;
    case AtStep::Store: break; // nothing is kept over a power cycle here
    case AtStep::Factory: settings_.Reset(); break;
    case AtStep::Reset:
      // Z ends a call still up before restoring the settings.
      if (inCall_) EndCall(ModemCall::Reset, now);
      settings_.Reset();
      break;
    case AtStep::HangUp: // H1 (off hook) is taken and does nothing here
      if (step.number == 0 && inCall_) EndCall(ModemCall::HungUp, now);
      break;
    case AtStep::Online:
      if (inCall_) Online(now);
      else Send({ModemResult::NoCarrier}, now);
      return;
    case AtStep::Dial:
      // Dialling while a call is still up (in online command mode) gives ERROR.
      if (inCall_) Send({ModemResult::Error}, now);
      else Dial(step, now);
      return;
    }
  }
  Send({ModemResult::Ok}, now);
}

void ModemDialogue::ShowRegister(int n) {
  if (config_.mute) return;
  const char cr = char(settings_.S(ModemSettings::LineEnd));
  const char lf = char(settings_.S(ModemSettings::LineFeed));
  // The value is padded to three digits: 7 shows as "007". In verbose mode it is also preceded by
  // CR LF.
  const QByteArray value = QByteArray::number(settings_.S(n)).rightJustified(3, '0');
  port_.ToHost(settings_.Verbose() ? QByteArray() + cr + lf + value + cr + lf : value + cr + lf);
}

void ModemDialogue::Dial(const AtStep& step, qint64 now) {
  // A fresh record, so byte counts and times start from zero for this call.
  call_ = {};
  call_.dialString = QString::fromLatin1(step.dialString);
  call_.number = ModemSimConfig::NumberKey(call_.dialString);
  call_.dialUs = now;
  stayInCommandMode_ = step.stayInCommandMode;
  // A ';' dial takes no outcome from numbers_, so the queue of outcomes for that number is left as
  // it was.
  outcome_ = stayInCommandMode_ ? ModemOutcome{} : numbers_.NextCall(call_.number);
  call_.outcome = stayInCommandMode_ ? QStringLiteral("command mode") : outcome_.Text();
  inCall_ = true;
  state_ = State::Dialing;
  // The result comes after the dial time, unless the carrier wait runs out first; a
  // silent number never answers.
  const qint64 resultUs = now + qint64(config_.dialMs) * 1000;
  const qint64 waitUs = now + qint64(settings_.S(ModemSettings::CarrierWait)) * config_.secondMs * 1000;
  // Example: with dialMs 3000 and a carrier wait that works out to 2,000,000 µs, the wait ends
  // first, and the due result is NO CARRIER whatever the outcome.
  carrierWaitOver_ = !stayInCommandMode_ && waitUs < resultUs;
  // A silent number gets no due time at all, not even from the carrier wait.
  dialDueUs_ = outcome_.kind == ModemOutcome::Silent && !stayInCommandMode_ ? -1 : std::min(resultUs, carrierWaitOver_ ? waitUs : resultUs);
  Record(ModemEvent::Dial, now, QStringLiteral("%1: %2").arg(call_.dialString, call_.outcome));
  port_.CallChanged(call_, true);
}

void ModemDialogue::DialResult(qint64 now) {
  dialDueUs_ = -1;
  // A ';' dial answers OK after the dial time and ends the call as CommandMode.
  if (stayInCommandMode_) {
    call_.result = QStringLiteral("OK");
    EndCall(ModemCall::CommandMode, now);
    Send({ModemResult::Ok}, now);
    return;
  }
  // NO CARRIER is the default, and it is forced when the carrier wait ran out. Busy, no dial tone
  // and no answer are reported only at the result levels checked below.
  ModemResult result{ModemResult::NoCarrier};
  if (!carrierWaitOver_) {
    switch (outcome_.kind) {
    case ModemOutcome::Connect: Connect(now); return;
    case ModemOutcome::Busy:
      if (settings_.ResultLevel() >= 3) result.code = ModemResult::Busy;
      break;
    case ModemOutcome::NoDialtone:
      if (settings_.ResultLevel() == 2 || settings_.ResultLevel() == 4) result.code = ModemResult::NoDialtone;
      break;
    case ModemOutcome::NoAnswer:
      if (settings_.ResultLevel() >= 1) result.code = ModemResult::NoAnswer;
      break;
    case ModemOutcome::Error: result.code = ModemResult::Error; break;
    case ModemOutcome::NoCarrier:
    case ModemOutcome::Silent: break;
    }
  }
  // The result is stored before EndCall so that the final CallChanged report carries it.
  call_.result = result.Text();
  call_.resultUs = now;
  EndCall(ModemCall::Failed, now);
  Send(result, now);
}

void ModemDialogue::AbortDial(qint64 now) {
  call_.result = QStringLiteral("NO CARRIER");
  call_.resultUs = now;
  EndCall(ModemCall::Aborted, now);
  Send({ModemResult::NoCarrier}, now);
}

void ModemDialogue::Connect(qint64 now) {
  const ModemResult result{ModemResult::Connect, ConnectBaud()};
  call_.result = result.Text();
  call_.resultUs = now;
  // The result is reported before the register joins the line.
  port_.CallChanged(call_, false);
  port_.JoinRegister();
  QString text = QStringLiteral("register on the line at %1 baud").arg(config_.baud);
  if (outcome_.dropAfter >= 0) text += QStringLiteral("; the carrier drops after %1 bytes from it").arg(outcome_.dropAfter);
  Record(ModemEvent::Connect, now, text);
  Send(result, now);
  state_ = State::Online;
  // The guard time before an escape is counted from the connect.
  StartEscapeWatch(now);
  // A drop after 0 bytes ends the call right after CONNECT.
  if (outcome_.dropAfter == 0) Drop(now);
}

// ATO: back to data mode on the call that is still up.
void ModemDialogue::Online(qint64 now) {
  Record(ModemEvent::Connect, now, QStringLiteral("back online"));
  Send({ModemResult::Connect, ConnectBaud()}, now);
  state_ = State::Online;
  StartEscapeWatch(now);
}

void ModemDialogue::StartEscapeWatch(qint64 now) {
  escape_.Start(now);
  // The first host byte cannot start before now, even if an earlier call left the line busy later.
  hostLineFreeUs_ = now;
}

// Each character reaches the modem once its ten bits are through at the line's rate, after
// the one before it: a burst read at once is still arriving for a while.
void ModemDialogue::OnDataFromHost(const QByteArray& bytes, qint64 now) {
  const int escapeChar = settings_.S(ModemSettings::EscapeChar);
  const qint64 guard = GuardUs();
  // At 9600 baud, 10*1000000/9600 = 1041 µs per character, so a burst of 100 bytes takes about 104
  // ms to arrive.
  const qint64 charUs = qint64(10) * 1000000 / config_.baud;
  for (char c : bytes) {
    // On an idle line, byte k of a burst starts at now + k*charUs.
    const qint64 start = std::max(now, hostLineFreeUs_);
    hostLineFreeUs_ = start + charUs;
    escape_.OnByte(c, start, hostLineFreeUs_, escapeChar, guard);
  }
  // Escape characters are passed on like any other data.
  port_.ToRegister(bytes);
  call_.fromHost += bytes.size();
  Count(Flow::FromHost, bytes.size(), now);
}

void ModemDialogue::OnRegister(const QByteArray& bytes, qint64 now) {
  if (state_ != State::Online) return;
  QByteArray pass = bytes;
  // Only the bytes left before the drop pass. With dropAfter 300 and 250 already passed, a
  // 100-byte read passes 50.
  if (outcome_.dropAfter >= 0) pass.truncate(qsizetype(std::min<qint64>(pass.size(), outcome_.dropAfter - call_.fromRegister)));
  port_.ToHost(pass);
  call_.fromRegister += pass.size();
  Count(Flow::FromRegister, pass.size(), now);
  // Drop returns the state to Command, so later register bytes are ignored.
  if (outcome_.dropAfter >= 0 && call_.fromRegister >= outcome_.dropAfter) Drop(now);
}

void ModemDialogue::Escape(qint64 now) {
  FlushFlow();
  state_ = State::OnlineCommand;
  // The call stays up (inCall_ is untouched), and the command line starts empty.
  line_.clear();
  Record(ModemEvent::Escape, now, QStringLiteral("command mode; the call stays up"));
  Send({ModemResult::Ok}, now);
}

// The carrier is lost: the host hears of it as a result in the data stream.
void ModemDialogue::Drop(qint64 now) {
  EndCall(ModemCall::Dropped, now);
  Send({ModemResult::NoCarrier}, now);
}

void ModemDialogue::EndCall(ModemCall::End end, qint64 now) {
  // OnlineCommand counts as connected, so hanging up after an escape still flushes data and
  // removes the register.
  const bool connected = state_ == State::Online || state_ == State::OnlineCommand;
  if (connected) {
    FlushFlow();
    port_.LeaveRegister();
  }
  inCall_ = false;
  state_ = State::Command;
  line_.clear();
  // This stops a pending dial result from firing after the call has ended.
  dialDueUs_ = -1;
  call_.end = end;
  call_.endUs = now;
  port_.CallChanged(call_, false);
  if (connected)
    Record(ModemEvent::HangUp, now,
           QStringLiteral("%1: %2 bytes from the host, %3 from the register")
               .arg(ModemCall::EndName(end))
               .arg(call_.fromHost)
               .arg(call_.fromRegister));
}

void ModemDialogue::Shutdown(qint64 now) {
  if (inCall_) EndCall(ModemCall::Stopped, now);
}

void ModemDialogue::Count(Flow flow, qsizetype bytes, qint64 now) {
  // An empty pass, such as a read cut to nothing by a drop, neither closes a run nor reports.
  if (bytes == 0) return;
  // Bytes in the other direction close the previous run first.
  if (flow != flow_) FlushFlow();
  flow_ = flow;
  flowBytes_ += bytes;
  flowLastUs_ = now;
  port_.CallChanged(call_, false);
}

void ModemDialogue::FlushFlow() {
  // The entry is stamped with the time of the run's last bytes, not with the time of the flush.
  if (flowBytes_ > 0)
    Record(ModemEvent::Data, flowLastUs_,
           flow_ == Flow::FromHost ? QStringLiteral("%1 bytes from the host to the register").arg(flowBytes_)
                                   : QStringLiteral("%1 bytes from the register to the host").arg(flowBytes_));
  flow_ = Flow::None;
  flowBytes_ = 0;
}
