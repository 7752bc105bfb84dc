#include "platform/modem/ModemDialer.h"

#include "platform/modem/ModemDataWatch.h"
#include "platform/modem/ModemTiming.h"
#include "platform/serialdev/TtyControl.h"

#include <QHash>
#include <QSocketNotifier>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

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
  connect(&stepTimer_, &QTimer::timeout, this, &ModemDialer::TimedOut);
  connect(&carrierPoll_, &QTimer::timeout, this, &ModemDialer::CheckCarrier);
}

ModemDialer::~ModemDialer() {
  if (watch_) watch_->Detach();
  CloseDevice();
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

void ModemDialer::Send(const QByteArray& bytes) {
  if (!device_) return;
  qsizetype sent = 0;
  for (int stalls = 0; sent < bytes.size() && stalls < 50;) {
    const int put = device_->Write(bytes.constData() + sent, int(bytes.size() - sent));
    if (put < 0) return; // a device that fails shows in the missing answer
    if (put == 0) {
      ++stalls;
      device_->WaitWritable(-1);
    }
    sent += put;
  }
}

void ModemDialer::Expect(Step step, int ms) {
  step_ = step;
  reader_.Clear();
  stepTimer_.start(ms);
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
  case Step::HangUp:
    stepTimer_.stop();
    return LowerDtr();
  case Step::EscapeAnswer:
    stepTimer_.stop();
    return HangUp();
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
  case Step::EscapeBefore:
    Send("+++");
    return Wait(Step::Escape, ModemTiming::Ms(ModemTiming::Guard));
  case Step::Escape:
    return Expect(Step::EscapeAnswer, ModemTiming::Ms(ModemTiming::EscapeAnswer));
  case Step::EscapeAnswer:
    return HangUp(); // the modem may have gone on hook meanwhile; ATH0 settles it
  case Step::CutOff:
  case Step::HangUp:
    return LowerDtr();
  case Step::DtrLow:
    if (device_) device_->SetDtr(true);
    return Hung();
  default:
    return;
  }
}

void ModemDialer::InitAnswered(ModemAnswer result) {
  if (result == ModemAnswer::Error) return Fail(ModemCallFailure::InitRefused);
  if (result != ModemAnswer::Ok) return; // nothing else answers a command that is not a dial
  stepTimer_.stop();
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
    // Said after the caller's own handling, as an answer from the modem would be.
    step_ = Step::DtrLow;
    return stepTimer_.start(0);
  case Phase::Connected:
    phase_ = Phase::HangingUp;
    if (notifier_) notifier_->setEnabled(true);
    return Wait(Step::EscapeBefore, ModemTiming::Ms(ModemTiming::Guard));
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

void ModemDialer::HangUp() {
  Send("ATH0\r");
  Expect(Step::HangUp, ModemTiming::Ms(ModemTiming::HangUpAnswer));
}

void ModemDialer::LowerDtr() {
  if (!device_ || !device_->HasModemLines()) return Hung();
  device_->SetDtr(false);
  Wait(Step::DtrLow, ModemTiming::Ms(ModemTiming::DtrDrop));
}

// The device is let go as soon as the modem is on hook: a call of this program waiting for
// it may go on.
void ModemDialer::Hung() {
  step_ = Step::None;
  phase_ = Phase::Idle;
  if (watch_) watch_->Detach();
  watch_.reset();
  CloseDevice();
  if (released_) return Finished();
  State(ModemCallState::Idle);
}

void ModemDialer::State(int state, int param) {
  if (released_) return;
  if (const auto event = OnCallState) event(state, param);
}

void ModemDialer::CloseDevice() {
  stepTimer_.stop();
  carrierPoll_.stop();
  if (notifier_) {
    notifier_->setEnabled(false);
    notifier_->deleteLater(); // this may run inside the notifier's own signal
    notifier_ = nullptr;
  }
  const bool held = device_ != nullptr;
  if (held && Holders().value(modem_.DevicePath) == this) Holders().remove(modem_.DevicePath);
  device_.reset();
  if (held) Q_EMIT DeviceFreed();
}

void ModemDialer::Finished() {
  CloseDevice();
  deleteLater();
}

void ModemDialer::Release(std::unique_ptr<ModemDialer> line) {
  if (!line) return;
  ModemDialer* own = line.release();
  own->released_ = true;
  own->OnReply = nullptr;
  own->OnCallState = nullptr;
  own->setParent(nullptr);
  if (own->phase_ == Phase::Idle) return own->Finished();
  own->Drop(); // ends in Hung, which frees it
}
