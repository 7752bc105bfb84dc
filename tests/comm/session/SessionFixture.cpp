#include "SessionFixture.h"

#include "ActnDoubles.h"
#include "LinkTestSupport.h"
#include "comm/actions/tActnRpt.h"
#include "comm/crs/TSessionMsgEvent.h"
#include "comm/link/ESclException.h"
#include "comm/session/SessionTiming.h"
#include "comm/session/TPollSession.h"
#include "model/MachineList.h"
#include "model/tMachine.h"
#include "platform/sys/Exception.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

// Takes the next scripted logon answer; an empty script or MpmInitial posts nothing, so the
// session sees a silent register.
void FakeModule::Logon() {
  if (fixture_.logons.isEmpty()) return;
  const tMpMessage answer = fixture_.logons.takeFirst();
  if (answer != MpmInitial) PostSessionMsg(CtrlWnd, Slot, answer, this);
}

// Noted so CancelInsideAPause can tell it was freed in its own step and must not touch itself
// afterwards.
FakeModule::~FakeModule() {
  if (TdmCommBase::StepsRunning() > 0) fixture_.freedInsideAStep = true;
}

// The transfer's first step waits for an event from the line (a timer here); on it, the
// step asks for Cancel All, lets the session end meanwhile, and then pauses in an event loop
// of its own, as a save or a protocol wait does.
void FakeModule::CancelInsideAPause() {
  // First run: moves from PollInit to PollSntCmnd and schedules GotBlock through a zero timer, so
  // the second run comes from the event loop, as a line event would.
  if (State == PollInit) {
    State = PollSntCmnd;
    QTimer::singleShot(0, this, [this] { DoPollMsg(GotBlock); });
    return;
  }
  PostSessionMsg(CtrlWnd, Slot, MpmUserCancelAll, this);
  QElapsedTimer spent;
  spent.start();
  while (fixture_.ctrl.SessionCount() > 0 && spent.elapsed() < 2000) QCoreApplication::processEvents();
  QEventLoop pause;
  QTimer::singleShot(30, &pause, &QEventLoop::quit);
  pause.exec();
  if (fixture_.freedInsideAStep) return; // freed: nothing of it may be touched
  EndTransfer(MpmSuccessfull);
}

void FakeModule::StopComm() {
  ++stops;
  keptWhenStopped_ = fixture_.keptWhenStopped;
}

void FakeModule::PerformActn(tActn& action) {
  fixture_.performed << action.GetSubTitle();
  // With cancelInsidePause set, the action runs CancelInsideAPause as its step and takes nothing
  // from the script.
  if (fixture_.cancelInsidePause) return StartTransfer(static_cast<TStep>(&FakeModule::CancelInsideAPause));
  // Refusals are used up before any scripted answer: each one begins a transfer, refuses, and ends
  // it as failed.
  if (fixture_.refusals > 0) {
    --fixture_.refusals;
    BeginTransfer();
    Refuse();
    State = PollFailed;
    return EndTransfer(MpmFailed);
  }
  if (fixture_.actions.isEmpty()) return;
  const tMpMessage answer = fixture_.actions.takeFirst();
  if (answer != MpmInitial) PostSessionMsg(CtrlWnd, Slot, answer, this);
}

FakeWindow::FakeWindow(SessionFixture& fixture, CommWindowRequest& request)
    : slot(request.slot), session(&request.session), fixture_(fixture), controller_(request.controller) {}

void FakeWindow::AddStatusLine(const QString& text) { fixture_.lines << text; }

void FakeWindow::Connect(const QString&, const QString&, int attempts) {
  fixture_.attempts << attempts;
  // A modem line redials on every attempt but the first: 3 attempts give 2 redials; a direct line
  // gives 0.
  redials = fixture_.dialsEveryAttempt ? attempts - 1 : 0;
  // One fault is taken per Connect; once the list runs out, Connect goes through. A throw leaves
  // the module unmade.
  const auto fault = fixture_.connects.isEmpty() ? SessionFixture::ConnectFault::None : fixture_.connects.takeFirst();
  if (fault == SessionFixture::ConnectFault::Busy) throw EAlreadyOpen(QStringLiteral("in use"));
  if (fault == SessionFixture::ConnectFault::Fails) throw Exception(QStringLiteral("'Direct to COM' is not a valid integer value"));
  // The module is made once per window and kept across later Connects, so its counters span the
  // retries.
  if (!module_) {
    module_ = new FakeModule(fixture_, this);
    module_->InitSession(nullptr, nullptr, slot, controller_, nullptr);
  }
  module_->Logon();
}

QString FakeWindow::LineGone() const { return fixture_.lineGone; }

void FakeWindow::EndSession(tMpMessage last) {
  fixture_.lines << QStringLiteral("Terminating Communications");
  fixture_.ends << last;
}

void FakeWindow::KeepOpen() {
  ++fixture_.keptWindows;
  deleteLater();
}

void FakeWindow::Post(tMpMessage message) { PostSessionMsg(controller_, slot, message, this); }

// As the window's Cancel button: for the job under way now.
void FakeWindow::Cancel() {
  // Marks the chosen job cancelled on the session before posting MpmUserCancel to the controller.
  session->CancelChosen();
  Post(MpmUserCancel);
}

SessionFixture::SessionFixture() {
  // Every named session interval is set to 1, so the session's pauses are short.
  for (int i = 0; i < SessionTiming::IntervalCount; ++i)
    profile.intervals.insert(QString::fromLatin1(SessionTiming::Name(SessionTiming::Interval(i))), 1);
  history().SetSessionStarter(&ctrl);
  // One attempt, unless a test sets the retries it needs.
  history().SetInitRetry(0);
  history().SetDefRetry(0);
  // Makes a FakeWindow for each window request, records it and its slot, hands it back in the
  // request and returns 1.
  form_ = std::make_unique<ScopedForm<CommWindowRequest>>([this](CommWindowRequest& request) {
    auto* window = new FakeWindow(*this, request);
    windows << window;
    slots << request.slot;
    request.window = window;
    return 1;
  });
  // Both choosers count the offer and return 0, declining the next program or report.
  rptChooser_ = std::make_unique<ScopedForm<RptSelectRequest>>([this](RptSelectRequest&) {
    ++followUps;
    return 0;
  });
  prgChooser_ = std::make_unique<ScopedForm<PrgSelectRequest>>([this](PrgSelectRequest&) {
    ++followUps;
    return 0;
  });
}

SessionFixture::~SessionFixture() {
  // Sessions are let end before the controller is detached; the history is touched only if it
  // still exists.
  RunUntilIdle();
  if (HistoryExists()) TheHistory().SetSessionStarter(nullptr);
}

void SessionFixture::AddTill(const QString& id, const QString& port) {
  std::unique_ptr<tMachine> machine = ActnDoubles::NewMachine(id);
  machine->CommPort = port;
  ::AddMachine(*machine);
}

QString SessionFixture::QueuePoll(const QString& machineId, const QString& port) {
  std::unique_ptr<tMachine> machine = FindMachine(machineId);
  auto actn = tActn::New<tActnRpt>(machine.get(), machine->Ecr());
  // Looks for the report named "Financial", counting from 1; with several matches the last wins,
  // and with none the action keeps whatever report it had.
  for (int i = 1; i <= machine->Ecr()->RptCount(); ++i)
    if (machine->Ecr()->Rpt(i)->GetRptName() == QLatin1String("Financial")) actn->SetRpt(machine->Ecr()->Rpt(i));
  return Queue(machineId, port, -1, 5, actn.get());
}

bool SessionFixture::RunUntilIdle(int timeoutMs) {
  // Idle means no session running and no port awaiting release; deferred deletes are then flushed,
  // so windows given deleteLater are freed before the test looks. The result tells whether idle
  // came within the timeout.
  const bool idle = WaitFor([this] { return ctrl.SessionCount() == 0 && ctrl.PendingRelease() == 0; }, timeoutMs);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return idle;
}

