#include "platform/modem/ModemDialer.h"

#include "platform/modem/ModemDataWatch.h"
#include "platform/modem/ModemHangUps.h"
#include "platform/modem/ModemTiming.h"
#include "platform/serialdev/TtyControl.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QSocketNotifier>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace {
// The line of this program that holds each device, by path.
QHash<QString, QPointer<ModemDialer>>& Holders() {
  static QHash<QString, QPointer<ModemDialer>> holders;
  return holders;
}

// A read that gave nothing, on a descriptor that was reported readable: an error, or the
// device hung up.
bool DeviceGone(int readResult, int fd) {
  if (readResult < 0) return true;
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

int RateOf(const QByteArray& connectLine) {
  const QByteArray rest = connectLine.mid(7).trimmed(); // after "CONNECT"
  qsizetype end = 0;
  while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9') ++end;
  return rest.left(end).toInt();
}
} // namespace

ModemDialer::ModemDialer(QObject* parent) : QObject(parent) {
  stepTimer_.setSingleShot(true);
  stepTimer_.setTimerType(Qt::PreciseTimer); // a coarse timer may end a guard time early
  connect(&stepTimer_, &QTimer::timeout, this, &ModemDialer::TimedOut);
  writeTimer_.setSingleShot(true);
  connect(&writeTimer_, &QTimer::timeout, this, &ModemDialer::WriteStalled);
  connect(&carrierPoll_, &QTimer::timeout, this, &ModemDialer::CheckCarrier);
}

// A released line is freed here before its hang-up has ended only when the application
// goes: the modem was not seen to hang up.
ModemDialer::~ModemDialer() {
  if (watch_) watch_->Detach();
  CloseDevice();
  if (const auto done = std::exchange(done_, nullptr)) done(false);
}

void ModemDialer::MakeCall(const ModemConfig& modem, const QString& dialText, const SerialLineSettings& line) {
  if (phase_ != Phase::Idle) return;
  modem_ = modem;
  dialText_ = dialText;
  line_ = line;
  phase_ = Phase::Opening;
  OpenDevice();
}

// The device is taken from a line of ours that is still hanging up on it once that one
// has gone; a line of ours that holds it for a call of its own keeps it.
void ModemDialer::OpenDevice() {
  if (phase_ != Phase::Opening) return;
  if (!device_) {
    const QPointer<ModemDialer> holder = Holders().value(modem_.DevicePath);
    if (holder && holder != this) {
      if (!holder->released_ && holder->phase_ != Phase::HangingUp) return Fail(ModemCallFailure::DeviceInUse);
      if (holder != waitingFor_) {
        waitingFor_ = holder;
        connect(holder, &ModemDialer::DeviceFreed, this, &ModemDialer::OpenDevice, Qt::QueuedConnection);
        connect(holder, &QObject::destroyed, this, &ModemDialer::OpenDevice, Qt::QueuedConnection);
      }
      return;
    }
    int error = 0;
    device_ = SerialDevice::Open(modem_.DevicePath, error);
    if (!device_) return Fail(error == 5 ? ModemCallFailure::DeviceInUse : ModemCallFailure::DeviceMissing);
    Holders().insert(modem_.DevicePath, this);
    if (device_->SetLine(line_) != 0) return Fail(ModemCallFailure::DeviceMissing);
    // Should the program end with the call up (quit, or failed), the system drops DTR as the
    // device closes, and the modem (hanging up on DTR) does not hold the line for ever.
    TtyControl::SetHangUpOnClose(device_->Fd(), true);
    device_->SetDtr(true);
    device_->SetRts(true);
    device_->Purge(true, true);
    notifier_ = new QSocketNotifier(device_->Fd(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ModemDialer::Readable);
  }
  phase_ = Phase::Initialising;
  if (!ModemHangUps::NotHungUp(modem_.DevicePath)) return StartInit();
  // The last call may still be up, with the modem in data mode: DTR is dropped where the
  // device has the line, then the escape; "ATZ" follows whether it was answered or not.
  if (!device_->HasModemLines()) return StartEscape(AfterEscape::Reset);
  device_->SetDtr(false);
  Wait(Step::ResetDtrLow, ModemTiming::Ms(ModemTiming::DtrDrop));
}

void ModemDialer::StartInit() {
  tries_ = 0;
  Send("ATZ\r");
  Expect(Step::Reset, ModemTiming::Ms(ModemTiming::InitAnswer));
}

void ModemDialer::Fail(ModemCallFailure failure) {
  CloseDevice();
  phase_ = Phase::Idle;
  step_ = Step::None;
  Reply(failure);
}

// Called through copies: an event may release the line, which clears them.
void ModemDialer::Reply(ModemCallFailure failure) {
  if (const auto reply = OnReply) reply(failure);
}

// What the device does not take at once goes as it becomes writable, within the write
// bound; a device that fails a write is handled from the event loop, as a stalled one is.
void ModemDialer::Send(const QByteArray& bytes) {
  if (!device_) return;
  out_ += bytes;
  Flush();
}

void ModemDialer::Flush() {
  while (device_ && !out_.isEmpty()) {
    const int put = device_->Write(out_.constData(), int(out_.size()));
    if (put < 0) {
      if (writable_) writable_->setEnabled(false);
      return writeTimer_.start(0);
    }
    if (put == 0) break;
    out_.remove(0, put);
  }
  if (!device_) return;
  if (out_.isEmpty()) {
    writeTimer_.stop();
    if (writable_) writable_->setEnabled(false);
    if (stepMsAfterOut_ >= 0) stepTimer_.start(std::exchange(stepMsAfterOut_, -1));
    return;
  }
  if (!writable_) {
    writable_ = new QSocketNotifier(device_->Fd(), QSocketNotifier::Write, this);
    connect(writable_, &QSocketNotifier::activated, this, &ModemDialer::Flush);
  }
  writable_->setEnabled(true);
  if (!writeTimer_.isActive()) writeTimer_.start(ModemTiming::Ms(ModemTiming::Write));
}

// The device takes no more bytes: the call fails and the device is let go.
void ModemDialer::WriteStalled() {
  out_.clear();
  switch (phase_) {
  case Phase::Opening:
  case Phase::Initialising:
    return Fail(ModemCallFailure::DeviceStalled);
  case Phase::Dialing:
    phase_ = Phase::HangingUp;
    State(ModemCallState::Disconnected, ModemDisconnect::DeviceStalled);
    if (phase_ == Phase::HangingUp && device_) ForceHangUp();
    return;
  case Phase::HangingUp:
    return ForceHangUp();
  default:
    return; // nothing is written in the other phases
  }
}

// A step's wait for an answer starts once its command has left.
void ModemDialer::Expect(Step step, int ms) {
  step_ = step;
  reader_.Clear();
  if (out_.isEmpty()) {
    stepMsAfterOut_ = -1;
    return stepTimer_.start(ms);
  }
  stepTimer_.stop();
  stepMsAfterOut_ = ms;
}

// A pause without an answer to wait for (the guard times, DTR held low).
void ModemDialer::Wait(Step step, int ms) { Expect(step, ms); }

void ModemDialer::Readable() {
  if (!device_) return;
  // One byte at a time: what follows CONNECT is the call's data and stays for its reader.
  for (int i = 0; i < 4096; ++i) {
    char byte;
    const int got = device_->Read(&byte, 1);
    if (got != 1) {
      // A device that has gone (a modem unplugged, the far end of a pseudo-terminal closed)
      // stays readable with nothing to read: it is no longer watched, and the step's own
      // wait ends it as it would a silent modem.
      if (i == 0 && notifier_ && DeviceGone(got, device_->Fd())) notifier_->setEnabled(false);
      return;
    }
    const ModemAnswer result = reader_.Add(byte);
    if (result != ModemAnswer::None && result != ModemAnswer::Ring) Answer(result);
    if (phase_ == Phase::Connected || !device_) return;
  }
}

void ModemDialer::Answer(ModemAnswer result) {
  switch (step_) {
  case Step::Reset:
  case Step::Init:
    return InitAnswered(result);
  case Step::Dial:
    return DialAnswered(result);
  case Step::CutOff:
    stepTimer_.stop();
    hangUpEnd_ = HangUpEnd::HungUp; // the dial was cut off: the modem answers nothing else
    return LowerDtr();
  case Step::HangUp:
    stepTimer_.stop();
    if (result != ModemAnswer::Ok && result != ModemAnswer::NoCarrier) return ForceHangUp();
    hangUpEnd_ = HangUpEnd::HungUp;
    return LowerDtr();
  case Step::EscapeAnswer:
    if (result != ModemAnswer::Ok && result != ModemAnswer::NoCarrier) return;
    stepTimer_.stop();
    return Escaped(true); // NO CARRIER: the call ended meanwhile, in command mode as well
  default:
    return; // answers nobody waits for (a late one, the echo of a result) are passed over
  }
}

void ModemDialer::TimedOut() {
  switch (step_) {
  case Step::Reset:
  case Step::Init:
    if (++tries_ < ModemTiming::InitTries) {
      Send(step_ == Step::Reset ? QByteArray("ATZ\r") : ModemInitCommand(modem_));
      return Expect(step_, ModemTiming::Ms(ModemTiming::InitAnswer));
    }
    return Fail(ModemCallFailure::NoAnswer);
  case Step::Dial:
    // The carrier wait is over: a CR cuts the dial off.
    step_ = Step::None;
    phase_ = Phase::Ended;
    Send("\r");
    return State(ModemCallState::Disconnected, ModemDisconnect::NoAnswer);
  case Step::ResetDtrLow:
    if (device_) device_->SetDtr(true);
    return StartEscape(AfterEscape::Reset);
  case Step::Drain:
    return CheckDrained();
  case Step::EscapeBefore:
    // Nothing more is sent until the modem has answered, a guard time after the "+++".
    Send("+++");
    return Expect(Step::EscapeAnswer, GuardWaitMs() + ModemTiming::Ms(ModemTiming::EscapeAnswer));
  case Step::EscapeAnswer:
    return Escaped(false);
  case Step::CutOff:
  case Step::HangUp:
    return ForceHangUp();
  case Step::DtrLow:
    if (device_) device_->SetDtr(true);
    return Hung();
  case Step::ForcedDtrLow:
    // DCD gone with DTR low: the modem has hung up (the device then closes with DTR low).
    if (device_ && !(device_->ModemStatus() & SerialDevice::LineDcd)) hangUpEnd_ = HangUpEnd::HungUp;
    return Hung();
  default:
    return;
  }
}

void ModemDialer::InitAnswered(ModemAnswer result) {
  if (result == ModemAnswer::Error) return Fail(ModemCallFailure::InitRefused);
  if (result != ModemAnswer::Ok) return; // nothing else answers a command that is not a dial
  stepTimer_.stop();
  if (step_ == Step::Reset) ModemHangUps::Clear(modem_.DevicePath); // reset, and on hook
  if (step_ == Step::Reset && !ModemInitCommand(modem_).isEmpty()) return SendInitString();
  step_ = Step::None;
  phase_ = Phase::Dialing;
  Reply(ModemCallFailure::None);
  if (phase_ != Phase::Dialing) return; // the reply dropped the call
  State(ModemCallState::Dialtone);
  if (phase_ != Phase::Dialing) return;
  Send(ModemDialCommand(modem_, dialText_));
  Expect(Step::Dial, ModemTiming::Ms(ModemTiming::CarrierWait));
  State(ModemCallState::Dialing);
  if (phase_ == Phase::Dialing) State(ModemCallState::Proceeding);
}

void ModemDialer::SendInitString() {
  tries_ = 0;
  Send(ModemInitCommand(modem_));
  Expect(Step::Init, ModemTiming::Ms(ModemTiming::InitAnswer));
}

void ModemDialer::DialAnswered(ModemAnswer result) {
  stepTimer_.stop();
  step_ = Step::None;
  if (result == ModemAnswer::Connect) return Connected();
  if (result == ModemAnswer::Ok) return Expect(Step::Dial, ModemTiming::Ms(ModemTiming::CarrierWait));
  phase_ = Phase::OnHook;
  switch (result) {
  case ModemAnswer::Busy:
    return State(ModemCallState::Busy);
  case ModemAnswer::NoDialtone:
    return State(ModemCallState::Disconnected, ModemDisconnect::NoDialtone);
  case ModemAnswer::Error:
    return State(ModemCallState::Disconnected, ModemDisconnect::BadAddress);
  default: // NO ANSWER, NO CARRIER
    return State(ModemCallState::Disconnected, ModemDisconnect::NoAnswer);
  }
}

void ModemDialer::Connected() {
  phase_ = Phase::Connected;
  notifier_->setEnabled(false); // the data's reader reads from now on
  watch_ = std::make_shared<ModemDataWatch>(this, [this] { CarrierLost(); });
  watchDcd_ = device_->HasModemLines() && (device_->ModemStatus() & SerialDevice::LineDcd);
  if (watchDcd_) carrierPoll_.start(ModemTiming::Ms(ModemTiming::CarrierPoll));
  State(ModemCallState::Connected, RateOf(reader_.LastLine()));
}

void ModemDialer::CheckCarrier() {
  if (phase_ != Phase::Connected || !device_) return carrierPoll_.stop();
  if (!(device_->ModemStatus() & SerialDevice::LineDcd)) CarrierLost();
}

void ModemDialer::CarrierLost() {
  if (phase_ != Phase::Connected) return;
  carrierPoll_.stop();
  phase_ = Phase::Ended;
  State(ModemCallState::Disconnected, ModemDisconnect::Normal);
}

int ModemDialer::DataHandle() const {
  if (phase_ != Phase::Connected || !device_) return -1;
  return ::fcntl(device_->Fd(), F_DUPFD_CLOEXEC, 0);
}

SerialDevice::InputTap ModemDialer::DataWatch() const {
  std::shared_ptr<ModemDataWatch> watch = watch_;
  if (!watch) return {};
  return [watch](const char* bytes, int n) { watch->Feed(bytes, n); };
}

void ModemDialer::Drop() {
  const Phase from = phase_;
  carrierPoll_.stop();
  switch (from) {
  case Phase::Idle:
  case Phase::HangingUp:
    return;
  case Phase::Opening:
  case Phase::OnHook:
  case Phase::Initialising:
    phase_ = Phase::HangingUp;
    stepTimer_.stop();
    writeTimer_.stop();
    out_.clear();
    stepMsAfterOut_ = -1;
    // Said after the caller's own handling, as an answer from the modem would be.
    step_ = Step::DtrLow;
    return stepTimer_.start(0);
  case Phase::Connected:
    phase_ = Phase::HangingUp;
    return StartEscape(AfterEscape::HangUp);
  case Phase::Dialing:
    phase_ = Phase::HangingUp;
    Send("\r"); // any character cuts a dial off; the modem answers it
    return Expect(Step::CutOff, ModemTiming::Ms(ModemTiming::HangUpAnswer));
  case Phase::Ended:
    phase_ = Phase::HangingUp;
    if (notifier_) notifier_->setEnabled(true);
    return HangUp();
  }
}

// The quiet before the escape counts from when the device has sent the last of the call's
// data, which may still wait in its queue.
void ModemDialer::StartEscape(AfterEscape then) {
  afterEscape_ = then;
  if (then == AfterEscape::HangUp) hangUpEnd_ = HangUpEnd::NotHungUp; // until the modem says otherwise
  if (notifier_) notifier_->setEnabled(true);
  draining_.start();
  CheckDrained();
}

void ModemDialer::CheckDrained() {
  if (!device_) return Hung();
  if (out_.isEmpty() && device_->OutputCount() <= 0) return Wait(Step::EscapeBefore, GuardWaitMs());
  if (draining_.elapsed() >= ModemTiming::Ms(ModemTiming::Write)) return WriteStalled();
  Wait(Step::Drain, ModemTiming::Ms(ModemTiming::OutputPoll));
}

// After the escape: a reset goes on with "ATZ" whatever came (a modem already in command
// mode took the "+++" as the start of a line, which "ATZ" ends); a hang-up sends "ATH0"
// only to a modem in command mode.
void ModemDialer::Escaped(bool commandMode) {
  if (afterEscape_ == AfterEscape::Reset) return StartInit();
  if (commandMode) return HangUp();
  ForceHangUp();
}

int ModemDialer::GuardWaitMs() const {
  const int guard = ModemTiming::Ms(ModemTiming::Guard) * ModemGuardTime(modem_) / 50;
  return guard + guard * ModemTiming::GuardMarginPercent / 100;
}

void ModemDialer::HangUp() {
  Send("ATH0\r");
  Expect(Step::HangUp, ModemTiming::Ms(ModemTiming::HangUpAnswer));
}

void ModemDialer::LowerDtr() {
  if (!device_ || !device_->HasModemLines()) return Hung();
  device_->SetDtr(false);
  Wait(Step::DtrLow, ModemTiming::Ms(ModemTiming::DtrDrop));
}

// The modem did not answer as a modem in command mode does: what waits for the device is
// thrown away, DTR is dropped where the device has the line, and the device is closed.
void ModemDialer::ForceHangUp() {
  phase_ = Phase::HangingUp;
  hangUpEnd_ = HangUpEnd::NotHungUp;
  stepTimer_.stop();
  out_.clear();
  if (!device_ || !device_->HasModemLines()) return Hung();
  device_->Purge(false, true);
  device_->SetDtr(false);
  Wait(Step::ForcedDtrLow, ModemTiming::Ms(ModemTiming::DtrDrop));
}

// The device is let go as soon as the modem is on hook: a call of this program waiting for
// it may go on. A modem not seen to hang up is marked first, so that such a call resets it.
void ModemDialer::Hung() {
  step_ = Step::None;
  phase_ = Phase::Idle;
  if (watch_) watch_->Detach();
  watch_.reset();
  const bool hungUp = hangUpEnd_ != HangUpEnd::NotHungUp;
  if (!hungUp) {
    ModemHangUps::MarkNotHungUp(modem_.DevicePath);
    qWarning().noquote() << "The modem on" << modem_.DevicePath
                         << "was not seen to hang up its call; it is reset before its next call";
  } else if (hangUpEnd_ == HangUpEnd::HungUp) {
    ModemHangUps::Clear(modem_.DevicePath);
  }
  hangUpEnd_ = HangUpEnd::NoCall;
  CloseDevice();
  if (released_) {
    if (const auto done = std::exchange(done_, nullptr)) done(hungUp);
    return Finished();
  }
  State(ModemCallState::Idle, hungUp ? 0 : ModemCallState::NotHungUp);
}

void ModemDialer::State(int state, int param) {
  if (released_) return;
  if (const auto event = OnCallState) event(state, param);
}

// Bytes still waiting for the device are thrown away: a terminal's close would otherwise
// wait for them to go out, up to half a minute on a device that takes nothing.
void ModemDialer::CloseDevice() {
  stepTimer_.stop();
  carrierPoll_.stop();
  writeTimer_.stop();
  out_.clear();
  stepMsAfterOut_ = -1;
  for (QSocketNotifier** watcher : {&notifier_, &writable_}) {
    if (!*watcher) continue;
    (*watcher)->setEnabled(false);
    (*watcher)->deleteLater(); // this may run inside the notifier's own signal
    *watcher = nullptr;
  }
  const bool held = device_ != nullptr;
  if (held && Holders().value(modem_.DevicePath) == this) Holders().remove(modem_.DevicePath);
  if (held) device_->Purge(false, true);
  device_.reset();
  if (held) Q_EMIT DeviceFreed();
}

void ModemDialer::Finished() {
  CloseDevice();
  deleteLater();
}

void ModemDialer::Release(std::unique_ptr<ModemDialer> line, std::function<void(bool hungUp)> done) {
  if (!line) return;
  ModemDialer* own = line.release();
  own->released_ = true;
  own->OnReply = nullptr;
  own->OnCallState = nullptr;
  own->done_ = std::move(done);
  // Its owner may go now; the application keeps it until its hang-up ends, and frees it
  // when it ends first.
  own->setParent(QCoreApplication::instance());
  if (own->phase_ == Phase::Idle) {
    if (const auto told = std::exchange(own->done_, nullptr)) told(true);
    return own->Finished();
  }
  own->Drop(); // ends in Hung, which frees it
}
