#include "comm/crs/TdmCommBase.h"

#include "comm/crs/CommTurn.h"
#include "comm/crs/CrsLinkBytes.h"
#include "comm/crs/CrsTiming.h"
#include "comm/crs/TProgressLines.h"
#include "comm/crs/TSessionMsgEvent.h"
#include "comm/link/TSclCustomComPort.h"
#include "comm/link/TSclDataPacket.h"
#include "model/tEcr.h"
#include "model/tMachine.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Exception.h"
#include "platform/sys/UnattendedWork.h"
#include "reports/engine/RptDateTimeText.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <QTimer>
#include <utility>

namespace {
// The one model whose line runs with odd parity.
const QString kOddParityModel = QStringLiteral("Ma1535");

// The time at the start of a progress line, in the system's time format.
QString ProgressTime() { return RptDateTimeText::ShownTime(Clock::Current().Now().time()); }
} // namespace

TdmCommBase::TdmCommBase(QObject* owner)
    : QObject(owner), TmrBlock(new QTimer(this)), scpEot(new TSclDataPacket(this)), scpAck(new TSclDataPacket(this)),
      scpNak(new TSclDataPacket(this)), Step(&TdmCommBase::IdleStep), eventTimer_(new QTimer(this)),
      pauseTimer_(new QTimer(this)) {
  TmrBlock->setObjectName(QStringLiteral("TmrBlock"));
  for (QTimer* timer : {TmrBlock, eventTimer_, pauseTimer_}) {
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
  }
  connect(TmrBlock, &QTimer::timeout, this, &TdmCommBase::TmrBlockTimer);
  connect(eventTimer_, &QTimer::timeout, this, &TdmCommBase::NextEvent);
  connect(pauseTimer_, &QTimer::timeout, this, &TdmCommBase::PauseEnded);
  SetUpControlPacket(scpEot, "scpEot", char(CrsLink::EOT));
  SetUpControlPacket(scpAck, "scpAck", char(CrsLink::ACK));
  SetUpControlPacket(scpNak, "scpNak", char(CrsLink::NAK));
  scpEot->OnPacket = [this](TSclDataPacket&, const char*, int) { Deliver(GotEot); };
  scpAck->OnPacket = [this](TSclDataPacket&, const char*, int) { Deliver(GotAck); };
  scpNak->OnPacket = [this](TSclDataPacket&, const char*, int) { Deliver(GotNak); };
}

TdmCommBase::~TdmCommBase() { WorkFile.Close(); }

void TdmCommBase::SetUpControlPacket(TSclDataPacket* packet, const char* name, char code) {
  packet->setObjectName(QString::fromLatin1(name));
  packet->StartCond = scString;
  packet->StartString = QByteArray(1, char(CrsLink::DLE)) + code;
  packet->EndCond = 0;
  packet->AutoEnable = false;
  packet->IgnoreCase = false;
  packet->TimeOut = CrsTiming::Times(CrsTiming::ControlPacketTicks);
}

void TdmCommBase::ReceivePrg(tEcrPrg&) {}
void TdmCommBase::SendPrg(tEcrPrg&) {}
void TdmCommBase::PollRpt(tEcrRpt&) {}
void TdmCommBase::Logon() {}
void TdmCommBase::LogonDone() {}

void TdmCommBase::InitSession(tMachine* machine, TSclCustomComPort* comPort, int slot, QObject* ctrlWnd,
                              TProgressLines* progress) {
  Machine = machine;
  ComPort = comPort;
  Slot = slot;
  CtrlWnd = ctrlWnd;
  Progress = progress;
  WorkFile.Bind(slot);
  for (TSclDataPacket* packet : {scpEot, scpNak, scpAck}) packet->SetComPort(comPort);
  if (comPort) {
    comPort->SetBaud(machine ? machine->BaudRate : comPort->Baud());
    comPort->SetDataBits(8);
    const bool odd = machine && machine->Ecr() && machine->Ecr()->GetModelName() == kOddParityModel;
    comPort->SetParity(odd ? pOdd : pNone);
    comPort->SetHWFlowOptions(THWFlowOptions(hwfUseRTS));
  }
  Step = &TdmCommBase::IdleStep;
}

void TdmCommBase::StopComm() {
  ++stops_;
  const bool wasBusy = std::exchange(busy_, false); // a line error reported afterwards must not start the timer again
  for (TSclDataPacket* packet : {scpAck, scpNak, scpEot}) {
    packet->OnPacket = nullptr;
    packet->SetEnabled(false);
  }
  TmrBlock->stop();
  DropPending();
  if (wasBusy) Stopped();
}

void TdmCommBase::ResetStep() {
  ++stops_;
  Step = &TdmCommBase::IdleStep;
  const bool wasBusy = std::exchange(busy_, false);
  DropPending();
  if (wasBusy) Stopped();
}

void TdmCommBase::Stopped() {
  if (ownTurns_ > 0) {
    stopPending_ = true;
    return;
  }
  RunTransferStopped();
}

void TdmCommBase::RunTransferStopped() {
  try {
    TransferStopped();
  } catch (const std::exception& e) {
    AddStatusLine(ExceptionMessage(e), true);
  }
}

void TdmCommBase::DropPending() {
  events_.clear();
  eventTimer_->stop();
  pausedThen_ = nullptr;
  resumeNow_ = false;
  pauseTimer_->stop();
}

// A line error is no answer of the register's: it does not make a paused step stale.
void TdmCommBase::DoPollMsg(PollMsg msg) {
  if (msg == CommErr) return Queue(msg, std::nullopt, From::Line);
  Deliver(msg);
}

// As an event, so that the step on the stack or a paused one is over first; a paused step
// does not go on (an event came).
void TdmCommBase::LineLost() {
  lineLost_ = true;
  Deliver(CommErr);
}

void TdmCommBase::BeginTransfer() {
  busy_ = true;
  refused_ = false;
  keptWhenStopped_ = false;
}

void TdmCommBase::EndEarlierTransfer() {
  if (busy_) ResetStep();
}

void TdmCommBase::StartTransfer(TStep step) {
  Step = step;
  State = PollInit;
  Msg = InitMsg;
  BeginTransfer();
  const QScopedValueRollback starting(starting_, true);
  RunStep();
}

void TdmCommBase::EndTransfer(tMpMessage message) {
  const bool wasBusy = busy_;
  busy_ = false;
  Step = &TdmCommBase::IdleStep;
  if (!wasBusy) return;
  PostSessionMsg(CtrlWnd, Slot, message, this);
  Q_EMIT TransferEnded(message);
}

void TdmCommBase::AbortTransfer(const QString& message) {
  if (!message.isEmpty()) AddStatusLine(message, true);
  TmrBlock->stop();
  for (TSclDataPacket* packet : {scpEot, scpAck, scpNak}) packet->SetEnabled(false);
  State = PollFailed;
  EndTransfer(MpmFailed);
}

namespace {
int stepsRunning = 0;

struct StepRunning {
  StepRunning() { ++stepsRunning; }
  ~StepRunning() { --stepsRunning; }
  StepRunning(const StepRunning&) = delete;
  StepRunning& operator=(const StepRunning&) = delete;
};
} // namespace

// One of this module's steps on the stack; a stop that came meanwhile takes effect when
// the last is over.
struct TdmCommBase::OwnTurn {
  TdmCommBase& module;
  explicit OwnTurn(TdmCommBase& m) : module(m) { ++module.ownTurns_; }
  ~OwnTurn() {
    if (--module.ownTurns_ == 0 && std::exchange(module.stopPending_, false)) module.RunTransferStopped();
  }
  OwnTurn(const OwnTurn&) = delete;
  OwnTurn& operator=(const OwnTurn&) = delete;
};

// A pause of no time is no wait, and goes without the pause timer: its rest runs as soon as
// the step is over (Run). In a transfer's first step, which runs inside its starter's call,
// it runs once the events waiting now have run, from a queued call: the starter's call
// returns first. A later pause withdraws that call, and a stop or a reset drops what it
// would run.
void TdmCommBase::PauseThen(int ms, std::function<void()> then) {
  pausedThen_ = std::move(then);
  pausedAt_ = Here();
  if (ms > 0) {
    pauseTimer_->start(ms);
    throw StepLeft{};
  }
  pauseTimer_->stop();
  if (!starting_) {
    resumeNow_ = true;
    throw StepLeft{};
  }
  const auto resume = [this, at = pausedAt_] {
    if (at == pausedAt_) PauseEnded();
  };
  QMetaObject::invokeMethod(this, resume, Qt::QueuedConnection);
  throw StepLeft{};
}

void TdmCommBase::PauseEnded() {
  if (CommTurn::Taken()) return CommTurn::Defer(*pauseTimer_);
  const std::function<void()> then = std::move(pausedThen_);
  pausedThen_ = nullptr;
  if (then && pausedAt_ == Here()) Run(then);
  ArmEventTimer(); // a line error that waited for the pause
}

// A packet's event counts at once: a paused step whose answer came meanwhile is stale,
// and its frame is kept with it until the step takes it.
void TdmCommBase::Deliver(PollMsg msg, std::optional<QByteArray> frame) {
  ++eventsIn_;
  Queue(msg, std::move(frame), From::Packet);
}

// The block timer's event. A frame that arrives together with the time-out decides: the
// time-out waits until the frame's event is over, and is dropped when a step ran meanwhile.
void TdmCommBase::TmrBlockTimer() {
  if (!events_.empty()) return TmrBlock->start();
  Queue(TimeOut, std::nullopt, From::BlockTimer);
}

void TdmCommBase::Queue(PollMsg msg, std::optional<QByteArray> frame, From from) {
  events_.push_back({msg, std::move(frame), from, Here()});
  ArmEventTimer();
}

// While the pause lasts; once a packet's event or a stop has made it stale, the line error
// goes first, in the order the events came.
bool TdmCommBase::HeldByPause() const {
  return !events_.empty() && events_.front().from == From::Line && pausedThen_ && pausedAt_ == Here();
}

// A short pause of random length before each event, so that sessions on several lines
// take turns. With no pause asked for, the event reaches its step as it comes, unless a
// step (of any module) is running: then it waits for its turn.
void TdmCommBase::ArmEventTimer() {
  if (events_.empty() || handling_ || eventTimer_->isActive() || HeldByPause()) return;
  const int jitter = CrsTiming::Ms(CrsTiming::HandlerJitter);
  if (jitter <= 0) return NextEvent();
  eventTimer_->start(QRandomGenerator::global()->bounded(jitter + 1));
}

// The first event waiting reaches the step; the program's other events have had their
// turn during its pause and run after it, never inside it. The next event gets its pause
// once this one is over, so the steps take the events in the order they came.
void TdmCommBase::NextEvent() {
  if (events_.empty() || HeldByPause()) return;
  if (CommTurn::Taken()) return CommTurn::Defer(*eventTimer_);
  Event event = std::move(events_.front());
  events_.pop_front();
  handling_ = true;
  if (event.from != From::BlockTimer || (event.queuedAt == Here() && !TmrBlock->isActive())) {
    if (event.frame) RxBuf = std::move(*event.frame);
    Msg = event.msg;
    RunStep();
  }
  handling_ = false;
  ArmEventTimer();
}

int TdmCommBase::StepsRunning() { return stepsRunning; }

// Once the line has gone no step runs: the transfer ends failed instead.
void TdmCommBase::RunStep() {
  Run([this] {
    if (lineLost_) return AbortTransfer(QString());
    CallStep();
  });
}

// A step, then the rest of each pause of no time it (or that rest) took, as its own step once
// the one before is over: none runs inside the step that paused.
void TdmCommBase::Run(const std::function<void()>& body) {
  RunTurn(body);
  while (std::exchange(resumeNow_, false)) {
    const std::function<void()> then = std::exchange(pausedThen_, nullptr);
    if (then && pausedAt_ == Here()) RunTurn(then);
  }
}

void TdmCommBase::RunTurn(const std::function<void()>& body) {
  const StepRunning running;
  const CommTurn turn;
  ++stepsRun_;
  if (!busy_) return;
  const OwnTurn own(*this);
  // A step of the user's job, started inside unattended work (a calendar run's start of the
  // port's next job), is the user's.
  std::optional<UnattendedWork> unattended;
  std::optional<UserEvents> attended;
  if (!Unattended) attended.emplace();
  else
    unattended.emplace([this](const QString& text) {
      if (Progress) AddStatusLine(text, false);
      else qWarning().noquote() << text;
    });
  QString failure;
  try {
    body();
    return;
  } catch (const StepLeft&) {
    return;
  } catch (const std::exception& e) {
    failure = ExceptionMessage(e);
  }
  try {
    AbortTransfer(failure);
  } catch (...) {
    // Whatever the end processing could not do, the end report still goes out.
  }
  if (busy_) {
    State = PollFailed;
    EndTransfer(MpmFailed);
  }
}

void TdmCommBase::LogLine(const QString& text) {
  if (Progress) Progress->Add(ProgressTime() + QLatin1Char(' ') + text);
}

void TdmCommBase::AddStatusLine(const QString& text, bool blankAfter) {
  LogLine(text);
  if (blankAfter && Progress) Progress->Add(QString());
}

void TdmCommBase::ShowStatusMsg(const QString& text) {
  if (Progress) Progress->AppendToLast(text);
}

void TdmCommBase::TraceMark(const QString& text) {
  if (ComPort && ComPort->Open()) ComPort->AddLogMark(text);
}

bool TdmCommBase::Tracing() const { return ComPort && ComPort->Open() && ComPort->Logging() == tlOn; }

void TdmCommBase::CreateWorkFile() { WorkFile.Create(RxBuf); }
void TdmCommBase::AppendBlock() { WorkFile.Append(RxBuf); }
void TdmCommBase::WriteBlockCount() { WorkFile.WriteBlockCount(); }
