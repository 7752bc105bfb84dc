#include "comm/session/forms/TfrmCommunicate.h"

#include "comm/crs/TSessionMsgEvent.h"
#include "comm/crs/TdmCommBase.h"
#include "comm/jobs/tHistory.h"
#include "comm/link/ESclException.h"
#include "comm/link/SclTapiForms.h"
#include "comm/link/TSclAbstractTapiStatus.h"
#include "comm/link/TSclComPort.h"
#include "comm/link/TSclSLController.h"
#include "comm/link/TSclTapiBinding.h"
#include "comm/link/TSclTapiDevice.h"
#include "comm/link/TSclTapiLog.h"
#include "comm/link/TapiStatusText.h"
#include "comm/link/forms/TSclStatusLight.h"
#include "comm/session/CommWindowPlacement.h"
#include "comm/session/DirectPortName.h"
#include "comm/session/LineErrorReport.h"
#include "comm/session/LineSwitch.h"
#include "comm/session/ModemSignalsText.h"
#include "comm/session/PortDiagnosticFiles.h"
#include "comm/session/PortOpenFailure.h"
#include "comm/session/SessionTiming.h"
#include "comm/session/TComPortSwitchLine.h"
#include "comm/session/TPollSession.h"
#include "comm/session/TapiDevicesInUse.h"
#include "comm/session/forms/CommLogPrinting.h"
#include "model/tEcr.h"
#include "model/tMachine.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Exception.h"
#include "reports/engine/RptDateTimeText.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/SettingsKeys.h"
#include "store/settings/TUtRegIni.h"
#include "widgets/WdgFittedTitle.h"
#include "widgets/WdgFollowLastLine.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
// The time at the start of a progress line, in the system's time format.
QString ProgressTime() { return RptDateTimeText::ShownTime(Clock::Current().Now().time()); }

// The lamps under their labels, in the window's order, and the signal each shows.
struct Lamp {
  const char* label;
  TLightSet::Slot slot;
};
constexpr QColor kCommLampOff(0x50, 0x50, 0x50);
constexpr Lamp kLamps[] = {{"TXD", TLightSet::SlotTxd}, {"RXD", TLightSet::SlotRxd}, {"CTS", TLightSet::SlotCts},
                           {"DSR", TLightSet::SlotDsr}, {"DCD", TLightSet::SlotDcd}, {"ERROR", TLightSet::SlotError}};
} // namespace

TfrmCommunicate::TfrmCommunicate(const CommWindowRequest& request)
    : QWidget(nullptr), session_(request.session), machine_(request.machine), commType_(request.commType),
      slot_(request.slot), controller_(request.controller), watchdog_(progress_, windows_, *this, this),
      SclComPort1(new TSclComPort(this)), SclSLController1(new TSclSLController(this)) {
  setObjectName(QStringLiteral("frmCommunicate"));
  setAttribute(Qt::WA_QuitOnClose, false);
  WdgKeepTitleFitted(*this, QStringLiteral("Communicating with: "), machine_.MachineId);

  SclComPort1->setObjectName(QStringLiteral("SclComPort1"));
  SclComPort1->SetBaud(9600);
  SclComPort1->SetParity(pOdd);
  SclComPort1->SetDataBits(7);
  SclComPort1->SetAutoOpen(false);
  SclComPort1->SetPromptForPort(false);
  SclComPort1->SetHWFlowOptions(THWFlowOptions(hwfUseRTS));
  SclComPort1->SetBufferFull(256);
  SclComPort1->SetBufferResume(200);
  SclComPort1->SetLogging(tlOn);
  SclComPort1->SetOnTriggerLineError([this](TSclCustomComPort&, int code, bool lineBreak) { LineError(code, lineBreak); });
  SclSLController1->setObjectName(QStringLiteral("SclSLController1"));
  SclSLController1->SetComPort(SclComPort1);
  BuildTapiDevice();

  mmoProgress = new QPlainTextEdit(this);
  mmoProgress->setObjectName(QStringLiteral("mmoProgress"));
  mmoProgress->setReadOnly(true);
  // The scroll bar comes when the lines overflow: one always shown is drawn again for every
  // line added, which with many sessions' windows open costs more than the lines.
  mmoProgress->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The newest lines (a result, a failure) stay in view unless the user scrolled up.
  WdgFollowLastLine(*mmoProgress);
  connect(&progress_, &TProgressLines::LineAdded, mmoProgress, &QPlainTextEdit::appendPlainText);
  connect(&progress_, &TProgressLines::LastLineChanged, mmoProgress, [this](const QString& line) {
    QTextCursor cursor(mmoProgress->document()->lastBlock());
    cursor.select(QTextCursor::BlockUnderCursor);
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(line);
  });

  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancelAll = new QPushButton(QStringLiteral("Cancel All"), this);
  btnCancelAll->setObjectName(QStringLiteral("btnCancelAll"));
  btnPrint = new QPushButton(QStringLiteral("Print"), this);
  btnPrint->setObjectName(QStringLiteral("btnPrint"));
  connect(btnCancel, &QPushButton::clicked, this, &TfrmCommunicate::CancelClick);
  connect(btnCancelAll, &QPushButton::clicked, this, &TfrmCommunicate::CancelAllClick);
  connect(btnPrint, &QPushButton::clicked, this, &TfrmCommunicate::PrintClick);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnCancelAll);
  buttons->addWidget(btnPrint);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildLamps());
  layout->addWidget(mmoProgress, 1);
  layout->addLayout(buttons);
  resize(324, 420);

  BusyTimer.setObjectName(QStringLiteral("BusyTimer"));
  BusyTimer.setSingleShot(true);
  // A deferred job's wait is reckoned in whole seconds since its last try: a timer that fired
  // early (a coarse one may, by up to a twentieth) would find a second still to wait.
  BusyTimer.setTimerType(Qt::PreciseTimer);
  connect(&BusyTimer, &QTimer::timeout, this, [this] { Post(MpmBusyTimeOut); });

  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize area = screen ? screen->availableGeometry().size() : QSize(1024, 768);
  const int index = HistoryExists() ? TheHistory().PortIndex(machine_.CommPort) : -1;
  QList<QPoint> taken;
  for (const QWidget* top : QApplication::topLevelWidgets())
    if (top != this && qobject_cast<const TfrmCommunicate*>(top) && top->isVisible()) taken << top->pos();
  move(CommWindowClearOf(CommWindowTopLeft(index, area), taken, area));

  try {
    logRow_.Start(machine_, commType_);
  } catch (const std::exception& e) {
    AddStatusLine(ExceptionMessage(e), false);
  }
  progress_.SetKeeper([this](const QStringList& lines) { logRow_.Progress(lines); });
  watchdog_.Start();
}

TfrmCommunicate::~TfrmCommunicate() {
  destroying_ = true;
  if (!modemName_.isEmpty()) TapiDevicesInUse::Remove(modemName_);
  watchdog_.Stop();
  BusyTimer.stop();
  if (module_) module_->StopComm();
  delete module_;
  module_ = nullptr;
  SclSLController1->SetWatching(false);
  // Before its call log goes: a call still being hung up is logged to its end.
  delete SclTapiDevice1;
  if (SclComPort1->Open()) SclComPort1->SetOpen(false);
}

QWidget* TfrmCommunicate::BuildLamps() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  int column = 0;
  for (const Lamp& lamp : kLamps) {
    auto* light = new TSclStatusLight(box);
    light->setObjectName(QString::fromLatin1(lamp.label) + QStringLiteral("Light"));
    if (lamp.slot != TLightSet::SlotError) light->SetLitColor(Qt::yellow);
    // A lamp that is off shows no colour: the lamp's own green reads as a signal that is on.
    light->SetNotLitColor(kCommLampOff);
    SclSLController1->Lights().SetLight(lamp.slot, light);
    auto* label = new QLabel(QString::fromLatin1(lamp.label), box);
    grid->addWidget(light, 0, column, Qt::AlignHCenter);
    grid->addWidget(label, 1, column, Qt::AlignHCenter);
    ++column;
  }
  return box;
}

void TfrmCommunicate::AddStatusLine(const QString& text, bool blankAfter) {
  progress_.Add(ProgressTime() + QLatin1Char(' ') + text);
  if (blankAfter) progress_.Add(QString());
}

void TfrmCommunicate::ShowStatusMsg(const QString& text) { progress_.AppendToLast(text); }

void TfrmCommunicate::Connect(const QString& portName, const QString& dialStr, int attempts) {
  portName_ = portName;
  dialled_ = false;
  AddStatusLine(QStringLiteral("Initiating Communications"), false);
  ReadMonitorSettings();
  if (const std::optional<int> number = DirectComNumber(portName)) return ConnectDirect(*number);
  ConnectModem(dialStr, attempts);
}

int TfrmCommunicate::Redials() const { return dialled_ ? qMax(0, SclTapiDevice1->Attempt() - 1) : 0; }

// A modem's call that ends closes the port, and the session hears of it; a direct line whose
// far end has gone stays open and carries nothing.
QString TfrmCommunicate::LineGone() const {
  if (!hasPort_ || SclComPort1->TapiMode() != tmOff || !SclComPort1->LineGone()) return QString();
  return PortGoneText(SclComPort1->ComNumber());
}

// "PORT" on switches the port's dispatch log off; "TAPI" on gives the modem its call log.
void TfrmCommunicate::ReadMonitorSettings() {
  namespace K = SettingsKeys::CommMonitor;
  bool portOff = K::Port.Default;
  bool callLog = K::Tapi.Default;
  try {
    const auto settings = OpenSettingsFile(QString::fromLatin1(K::Section));
    portOff = settings->ReadBoolean(QString::fromLatin1(K::Port.Key), K::Port.Default);
    callLog = settings->ReadBoolean(QString::fromLatin1(K::Tapi.Key), K::Tapi.Default);
  } catch (const std::exception&) {
    // An unreadable settings file leaves both at their defaults.
  }
  SclComPort1->SetLogging(portOff ? tlOff : tlOn);
  SclTapiDevice1->SetTapiLog(callLog ? SclTapiLog1 : nullptr);
}

void TfrmCommunicate::ConnectDirect(int comNumber) {
  SclComPort1->SetTapiMode(tmOff);
  SclComPort1->SetComNumber(comNumber);
  UseDiagnosticFiles(*SclComPort1, portName_);
  AddStatusLine(QStringLiteral("Using ") + portName_, true);
  try {
    SclComPort1->SetOpen(true);
  } catch (const EAlreadyOpen& e) {
    // The session waits for the device ("Device Busy").
    AddStatusLine(PortOpenFailureText(comNumber, e), false);
    throw;
  } catch (const std::exception& e) {
    // The reason in the user's words is the session's line: the library's own message
    // would only say it again in its terms.
    throw EPortOpenFailed(PortOpenFailureText(comNumber, e));
  }
  hasPort_ = true;
  ShowStatusMsg(ModemSignalsText(SclComPort1->CtsState(), SclComPort1->DsrState(), SclComPort1->DcdState()));
  StartProtocol();
}

// The connect event starts the protocol. A modem another window uses, or whose device
// another window's modem uses, is busy (EAlreadyOpen); a dial string that cannot be
// dialled, or a modem that is not configured, raises.
void TfrmCommunicate::ConnectModem(const QString& dialStr, int attempts) {
  if (TapiDevicesInUse::Contains(portName_)) throw EAlreadyOpen(0, QStringLiteral("ie_Open - device already open"));
  TapiDevicesInUse::Add(portName_);
  modemName_ = portName_;
  hasPort_ = true;
  // A new call: what the last one reported is past.
  lastTapiMessage_ = 0;
  failReported_ = false;
  firstStatusSeen_ = false;
  SclComPort1->SetTapiMode(tmAuto);
  SclComPort1->SetComNumber(0);
  UseDiagnosticFiles(*SclComPort1, portName_);
  SclTapiLog1->SetTapiHistoryName(TapiHistoryFile());
  SclTapiDevice1->SetSelectedDevice(portName_);
  SclTapiDevice1->SetMaxAttempts(attempts);
  SclTapiDevice1->SetRetryWait(TheHistory().GetWaitTime());
  const QString dialText = SclTapiDevice1->TranslateAddress(dialStr);
  dialled_ = true;
  // The device asks for a modem when the machine's is not configured: a window of the
  // session, which the watchdog may dismiss.
  RunTracked(TSessionWindows::Chooser, QStringLiteral("Device Selection"), [&] { SclTapiDevice1->Dial(dialText); });
}

void TfrmCommunicate::BuildTapiDevice() {
  SclTapiLog1 = new TSclTapiLog(this);
  SclTapiLog1->setObjectName(QStringLiteral("SclTapiLog1"));
  SclTapiStatus1 = MakeTapiStatusDisplay(this);
  if (SclTapiStatus1) {
    SclTapiStatus1->setObjectName(QStringLiteral("SclTapiStatus1"));
    SclTapiStatus1->SetCaption(QStringLiteral("Call Progress"));
    SclTapiStatus1->SetVisible(false);
  }
  // It takes the window's com port, display and log.
  SclTapiDevice1 = new TSclTapiDevice(this);
  SclTapiDevice1->setObjectName(QStringLiteral("SclTapiDevice1"));
  SclTapiDevice1->SetComPort(SclComPort1);
  SclTapiDevice1->SetRetryWait(20);
  SclTapiDevice1->SetMaxAttempts(2);
  SclTapiDevice1->SetShowTapiDevices(true);
  SclTapiDevice1->SetShowPorts(true);
  SclComPort1->SetTapiMode(tmOn);
  SclTapiDevice1->OnTapiPortOpen = [this](TSclCustomTapiDevice&) { TapiPortOpen(); };
  SclTapiDevice1->OnTapiConnect = [this](TSclCustomTapiDevice&) { TapiConnect(); };
  SclTapiDevice1->OnTapiStatus = [this](TSclCustomTapiDevice&, bool first, bool, int, int message, int p1, int p2, int) {
    TapiStatus(first, message, p1, p2);
  };
  SclTapiDevice1->OnTapiFail = [this](TSclCustomTapiDevice&) { TapiFail(); };
  SclTapiDevice1->OnTapiPortClose = [this](TSclCustomTapiDevice&) { TapiPortClose(); };
}

// Each handler keeps its own errors: they are lines of the session, never the device's.
void TfrmCommunicate::TapiPortOpen() {
  lastTapiMessage_ = -1;
  failReported_ = false;
  firstStatusSeen_ = false;
}

void TfrmCommunicate::TapiConnect() {
  QTimer::singleShot(SessionTiming::Ms(SessionTiming::ModemConnectPause), this, [this] {
    if (!TapiHeard() || !hasPort_ || !SclComPort1->Open()) return; // the call ended meanwhile
    try {
      StartProtocol();
    } catch (const std::exception& e) {
      AddStatusLine(ExceptionMessage(e), false);
      Post(MpmFailed);
    }
  });
}

// A status with no text of its own (the end of a call) adds no line. A run of countdown
// statuses keeps one line, which counts down: the watchdog sees a redial wait longer than
// its interval as the progress it is, not as a session gone silent.
void TfrmCommunicate::TapiStatus(bool first, int message, int param1, int param2) {
  if (first) firstStatusSeen_ = true;
  lastStatusText_ = TapiStatusText(message, param1, param2);
  const bool countdownGoesOn = message == TapiMsg::Device && lastTapiMessage_ == TapiMsg::Device;
  lastTapiMessage_ = message;
  if (failReported_ || lastStatusText_.isEmpty() || !TapiHeard()) return;
  if (!countdownGoesOn) {
    AddStatusLine(lastStatusText_, false);
    countdownLine_ = message == TapiMsg::Device ? progress_.Lines().size() : -1;
  } else if (countdownLine_ == progress_.Lines().size()) {
    progress_.ReplaceLast(ProgressTime() + QLatin1Char(' ') + lastStatusText_);
  }
}

// A modem whose device another program holds (or another modem of this program on the
// same device) is busy, as one in use by another window is: nothing was dialled, and the
// line is asked for again after the busy wait.
void TfrmCommunicate::TapiFail() {
  if (!TapiHeard() || failReported_) return;
  if (SclTapiDevice1->ReplyResult() == TSclTapiBinding::kResourceInUse) {
    failReported_ = true;
    ReleaseModem();
    return session_.LineBusy();
  }
  if (lastTapiMessage_ == 0 && !firstStatusSeen_) {
    AddStatusLine(QStringLiteral("TAPIFAIL"), false);
    Post(MpmTapiBusy);
  } else {
    AddStatusLine(QStringLiteral("Modem Connection Failed"), false);
    Post(MpmFailed);
  }
  failReported_ = true;
}

void TfrmCommunicate::TapiPortClose() {
  ReleaseModem();
  if (TapiHeard()) Post(MpmTapiClosed);
}

void TfrmCommunicate::ReleaseModem() {
  if (!modemName_.isEmpty()) TapiDevicesInUse::Remove(modemName_);
  modemName_.clear();
  hasPort_ = false;
}

void TfrmCommunicate::StartProtocol() {
  SclSLController1->SetWatching(true);
  EnableCancel(false);
  switchLine_ = std::make_unique<TComPortSwitchLine>(*SclComPort1, this);
  LineSwitch::Select(*switchLine_, machine_.SwitchType, machine_.SwitchNumber,
                     [this](const QString& failure) { SwitchSet(failure); });
}

void TfrmCommunicate::SwitchSet(const QString& failure) {
  try {
    if (!failure.isEmpty()) throw Exception(failure);
    StartModule();
  } catch (const std::exception& e) {
    AddStatusLine(ExceptionMessage(e), false);
    Post(MpmFailed);
  }
}

void TfrmCommunicate::StartModule() {
  EnableCancel(true);
  if (!module_) {
    QObject* made = machine_.Ecr() ? machine_.Ecr()->CreateCommModule(this) : nullptr;
    module_ = qobject_cast<TdmCommBase*>(made);
    if (!module_) {
      delete made;
      throw Exception(QStringLiteral("The register of ") + machine_.MachineId + QStringLiteral(" has no protocol"));
    }
    // What each action said stays in the log row, also when the program is stopped later.
    connect(module_, &TdmCommBase::TransferEnded, this, [this] { progress_.Keep(); });
  }
  module_->InitSession(&machine_, SclComPort1, slot_, controller_, &progress_);
  module_->Logon();
}

void TfrmCommunicate::StartBusyTimer(int ms) {
  BusyTimer.setInterval(ms);
  BusyTimer.start();
}

void TfrmCommunicate::SetWatching(bool on) {
  if (on) watchdog_.Start();
  else watchdog_.Stop();
}

void TfrmCommunicate::EnableCancel(bool on) {
  btnCancel->setEnabled(on);
  btnCancelAll->setEnabled(on);
}

void TfrmCommunicate::Focus() {
  if (!isVisible()) return;
  raise();
  activateWindow();
}

// A kept window's slot may already serve another session.
void TfrmCommunicate::Post(tMpMessage message) {
  if (!kept_) PostSessionMsg(controller_, slot_, message, this);
}

void TfrmCommunicate::CancelClick() {
  if (kept_) {
    close();
    return;
  }
  EnableCancel(false);
  if (module_) module_->ResetStep();
  BusyTimer.stop();
  session_.CancelChosen();
  Post(MpmUserCancel);
  watchdog_.SetInterval(SessionTiming::Ms(SessionTiming::NoActivityCancel));
}

// The line is stopped at once; the session hears of it after the pause, when whatever the
// module was doing has settled.
void TfrmCommunicate::CancelAllClick() {
  if (module_ && module_->State == PollGood) return;
  EnableCancel(false);
  if (module_) {
    module_->StopComm();
    module_->ResetStep();
  }
  BusyTimer.stop();
  watchdog_.SetInterval(SessionTiming::Ms(SessionTiming::NoActivityCancel));
  watchdog_.Stop();
  QTimer::singleShot(SessionTiming::Ms(SessionTiming::CancelPause), this, [this] { Post(MpmUserCancelAll); });
}

void TfrmCommunicate::PostFailed() {
  if (module_) module_->ResetStep();
  Post(MpmFailed);
}

void TfrmCommunicate::PrintClick() {
  QPrinter printer;
  CommLogPrinting::PrintLines(printer, progress_.Lines(), mmoProgress->font());
}

void TfrmCommunicate::LineError(int code, bool lineBreak) {
  const LineErrorReport report = ReportLineError(code, lineBreak);
  if (!report.appendToLast.isEmpty()) ShowStatusMsg(report.appendToLast);
  if (!report.line.isEmpty()) AddStatusLine(report.line, false);
  if (SclComPort1->Open()) SclComPort1->AddLogMark(report.logMark);
  if (!module_) return;
  // A line whose far end has gone carries nothing more: the transfer ends at once.
  if (!LineGone().isEmpty()) module_->LineLost();
  else module_->DoPollMsg(CommErr);
}

// The module stops first: what a transfer it still ran says as it stops goes into the row.
void TfrmCommunicate::EndSession(tMpMessage last) {
  if (module_) module_->StopComm();
  AddStatusLine(QStringLiteral("Terminating Communications"), false);
  watchdog_.Stop();
  BusyTimer.stop();
  EnableCancel(false);
  try {
    logRow_.End(last, progress_.Lines());
    progress_.MarkLogged();
  } catch (const std::exception& e) {
    AddStatusLine(ExceptionMessage(e), false);
  }
  SclSLController1->SetWatching(false);
  ended_ = true;
  CloseLine();
}

// A direct port is closed; a modem's call is hung up and the modem leaves the in-use list.
void TfrmCommunicate::CloseLine() {
  if (!hasPort_) return;
  hasPort_ = false;
  if (SclComPort1->TapiMode() == tmOff) {
    if (SclComPort1->Open()) SclComPort1->SetOpen(false);
    return;
  }
  // A call that has ended for good (it failed, or the remote side hung up) has nothing to
  // hang up: cancelling it again would log its end twice.
  try {
    if (SclTapiDevice1->CallPending()) SclTapiDevice1->CancelCall();
  } catch (const std::exception& e) {
    AddStatusLine(ExceptionMessage(e), false);
  }
  ReleaseModem();
}

void TfrmCommunicate::RunTracked(TSessionWindows::Kind kind, const QString& name, const std::function<void()>& open) {
  TSessionWindows::Entry entry(windows_, kind, name, [] {
    QWidget* top = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QDialog*>(top)) dialog->reject();
    else if (top) top->close();
  });
  open();
}

void TfrmCommunicate::KeepOpen() {
  kept_ = true;
  watchdog_.Stop();
  BusyTimer.stop();
  delete module_; // it knew the session's machine
  module_ = nullptr;
  setAttribute(Qt::WA_DeleteOnClose);
  btnCancel->setText(QStringLiteral("Close"));
  btnCancel->setEnabled(true);
  btnCancelAll->setEnabled(false);
}

// The watchdog's second stage closes the window through the session.
void TfrmCommunicate::CloseWindow() {
  if (kept_) close();
  else session_.CloseRequested();
}

void TfrmCommunicate::closeEvent(QCloseEvent* event) {
  if (kept_ || session_.Ending()) return event->accept();
  event->ignore();
  session_.CloseRequested();
}
