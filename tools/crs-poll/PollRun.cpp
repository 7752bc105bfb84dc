#include "PollRun.h"

#include "PollDataFolder.h"
#include "PollDevice.h"
#include "PollPrgChain.h"
#include "PollSummary.h"
#include "RptChoice.h"
#include "tCrsPollPrg.h"
#include "tCrsPollRpt.h"

#include "comm/crs/TCommWorkFile.h"
#include "comm/crs/TSessionMsgEvent.h"
#include "comm/crs/TdmCommBase.h"
#include "comm/crs/TdmCommCrs.h"
#include "comm/link/ComPortPaths.h"
#include "comm/link/ConfiguredModems.h"
#include "comm/link/SclFiles.h"
#include "comm/link/TSclTapiDevice.h"
#include "comm/link/TSclTapiLog.h"
#include "comm/link/TapiStatusText.h"
#include "platform/modem/ModemCallState.h"
#include "crs3000/tEcrCrs3000.h"
#include "model/tEcr.h"
#include "platform/sys/Exception.h"
#include "platform/sys/TStopSignals.h"
#include "reports/engine/RptDateTimeText.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/SettingsKeys.h"
#include "store/settings/TUtRegIni.h"
#include "store/streaming/StreamRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTime>
#include <QRegularExpression>
#include <cstdio>
#include <utility>

namespace {
// The session goes silent when its progress does not change between two looks this far
// apart, as the communication window's watchdog has it.
int WatchdogMs() { return TimingMs("crsPoll.watchdogMs", 60000); }

void Print(std::FILE* to, const QString& line) {
  std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), to);
  std::fflush(to);
}
} // namespace

PollRun::PollRun(const PollOptions& options) : options_(options), printer_(progress_, stdout) {
  watchdog_.setTimerType(Qt::CoarseTimer);
  connect(&watchdog_, &QTimer::timeout, this, &PollRun::CheckAlive);
}

PollRun::~PollRun() {
  // The module's packets are bound to the port: the module goes first.
  if (module_) module_->StopComm();
  module_.reset();
  tapi_.reset();
  try {
    port_.SetOpen(false);
  } catch (const Exception&) {
  }
  TCommWorkFile::SetFolder(QString());
  SetSclFileFolder(QString());
}

int PollRun::Exec() {
  try {
    SetUpFolders();
    if (options_.timingScale != 1.0) {
      profile_.scale = options_.timingScale;
      scopedProfile_ = std::make_unique<ScopedTimingProfile>(profile_);
    }
    SetUpMachine();
    SetUpLine();
  } catch (const Exception& e) {
    Print(stderr, QStringLiteral("crs-poll: ") + e.Message());
    return 3;
  }
  module_->WorkFile.Discard(); // a file left from an earlier run is no answer of this one
  if (tapi_) {
    // The call's own time-outs bound the dial; the watchdog starts with the action.
    try {
      tapi_->Dial(tapi_->TranslateAddress(options_.dial));
    } catch (const Exception& e) {
      Print(stderr, QStringLiteral("crs-poll: The modem %1 cannot dial %2: %3").arg(options_.modem, options_.dial, e.Message()));
      return 3;
    }
  } else {
    watchdog_.start(WatchdogMs());
    QTimer::singleShot(0, this, &PollRun::Start);
  }
  // A call the modem could not take (its device missing or held) has failed within Dial,
  // before the loop ran: its exit would be lost.
  if (!callFailed_) {
    const TStopSignals stop([this] { Cancel(); });
    loop_.exec();
  }
  HangUp();
  if (callFailed_) {
    printer_.Finish();
    Print(stderr, QStringLiteral("crs-poll: The modem call to %1 failed: %2").arg(options_.dial, lastStatus_));
    return 3;
  }
  return Finish();
}

void PollRun::SetUpFolders() {
  const QString folder = QDir(options_.workDir.isEmpty() ? QDir::currentPath() : options_.workDir).absolutePath();
  if (!QDir().mkpath(folder)) throw EPollSetup(QStringLiteral("Cannot make the work folder %1").arg(folder));
  TCommWorkFile::SetFolder(folder);
  SetSclFileFolder(folder);
  if (!options_.dataDir.isEmpty()) data_ = std::make_unique<PollDataFolder>(options_.dataDir);
}

void PollRun::SetUpMachine() {
  machine_.MachineId = QStringLiteral("crs-poll");
  machine_.StoreNumber = options_.storeNumber;
  machine_.BaudRate = options_.baud;
  machine_.SetEcr(tEcr::New(ClassByName(options_.romClass), &machine_));
  module_.reset(dynamic_cast<TdmCommBase*>(machine_.Ecr()->CreateCommModule(nullptr)));
  if (!module_) throw EPollSetup(QStringLiteral("The %1 driver has no protocol module").arg(options_.romClass));
  if (!data_) return;
  if (options_.action == PollOptions::Action::Receive || options_.action == PollOptions::Action::SendProgram) {
    chain_ = std::make_unique<PollPrgChain>(*machine_.Ecr(), options_.code,
                                            options_.action == PollOptions::Action::SendProgram, options_.programId);
    return;
  }
  decoder_ = RptChoice::ByCode(*machine_.Ecr(), options_.code);
  noDecoder_ = !decoder_;
  if (decoder_) summary_ = std::make_unique<PollSummary>();
}

void PollRun::SetUpLine() {
  if (!options_.modem.isEmpty()) return SetUpModem();
  if (!options_.device.isEmpty()) device_ = std::make_unique<PollDevice>(options_.device);
  port_.SetComNumber(options_.device.isEmpty() ? options_.comNumber : 1);
  port_.SetAutoOpen(false);
  port_.SetPromptForPort(false);
  InitSession();
  const QString line = options_.device.isEmpty()
                           ? QStringLiteral("%1 (%2)").arg(ComPortName(options_.comNumber), ComPortDevicePath(options_.comNumber))
                           : options_.device;
  try {
    port_.SetOpen(true);
  } catch (const Exception& e) {
    throw EPollSetup(QStringLiteral("Cannot open the line %1: %2").arg(line, e.Message()));
  }
}

// The module on the port, and the line settings that replace the module's.
void PollRun::InitSession() {
  module_->InitSession(&machine_, &port_, kSlot, this, &progress_);
  if (options_.dataBits) port_.SetDataBits(*options_.dataBits);
  if (options_.parity) port_.SetParity(*options_.parity);
  if (options_.stopBits) port_.SetStopBits(*options_.stopBits);
  if (options_.rtsFlow) port_.SetHWFlowOptions(*options_.rtsFlow ? THWFlowOptions(hwfUseRTS) : THWFlowOptions());
}

// The modem dials with a session's attempts and wait (the settings' "History" retries); its
// statuses are progress lines, its call log is in the work folder.
void PollRun::SetUpModem() {
  if (!FindConfiguredModem(options_.modem))
    throw EPollSetup(QStringLiteral("No modem named \"%1\" is configured (the settings' \"Modems\" section)").arg(options_.modem));
  namespace K = SettingsKeys::History;
  const auto retries = OpenSettingsFile(QString::fromLatin1(K::Section));
  port_.SetAutoOpen(false);
  port_.SetPromptForPort(false);
  port_.SetTapiMode(tmAuto);
  tapiLog_ = std::make_unique<TSclTapiLog>();
  tapi_ = std::make_unique<TSclTapiDevice>();
  tapi_->SetComPort(&port_);
  tapi_->SetTapiLog(tapiLog_.get());
  tapi_->SetSelectedDevice(options_.modem);
  tapi_->SetShowTapiDevices(false);
  tapi_->SetShowPorts(false);
  tapi_->SetMaxAttempts(retries->ReadInteger(QString::fromLatin1(K::InitRetry.Key), K::InitRetry.Default) + 1);
  tapi_->SetRetryWait(retries->ReadInteger(QString::fromLatin1(K::WaitTime.Key), K::WaitTime.Default));
  int lastMessage = 0;
  tapi_->OnTapiStatus = [this, lastMessage](TSclCustomTapiDevice&, bool, bool, int, int message, int p1, int p2, int) mutable {
    const QString text = TapiStatusText(message, p1, p2);
    // Why an attempt ended: what a failed call reports.
    if (message == TapiMsg::CallState && (p1 == ModemCallState::Busy || p1 == ModemCallState::Disconnected))
      lastStatus_ = text;
    if (!text.isEmpty() && !(message == TapiMsg::Device && lastMessage == TapiMsg::Device)) StatusLine(text);
    lastMessage = message;
  };
  InitSession(); // the work file's name; the line is set again once the call has connected
  tapi_->OnTapiConnect = [this](TSclCustomTapiDevice&) {
    InitSession(); // the call's port took the modem's line settings
    QTimer::singleShot(TimingMs("crsPoll.modemConnectPauseMs", 2000), this, [this] {
      if (!port_.Open()) return; // the call ended meanwhile: its close said so
      watchdog_.start(WatchdogMs());
      Start();
    });
  };
  tapi_->OnTapiFail = [this](TSclCustomTapiDevice&) { ModemFailed(); };
  tapi_->OnTapiPortClose = [this](TSclCustomTapiDevice&) {
    if (result_) return;
    StatusLine(QStringLiteral("The modem's call ended"));
    result_ = MpmTapiClosed;
    loop_.exit();
  };
}

void PollRun::ModemFailed() {
  if (result_ || callFailed_) return;
  callFailed_ = true;
  if (lastStatus_.isEmpty()) lastStatus_ = QStringLiteral("the modem took no call (its device could not be opened, or it did not answer its initialisation)");
  loop_.exit();
}

void PollRun::StatusLine(const QString& text) {
  progress_.Add(RptDateTimeText::ShownTime(QTime::currentTime()) + QLatin1Char(' ') + text);
}

// A call still up is hung up, and the program waits for the modem to be on hook.
void PollRun::HangUp() {
  if (!tapi_ || !tapi_->CallPending()) return;
  module_->StopComm();
  tapi_->CancelCall();
  QElapsedTimer waited;
  waited.start();
  const int limit = TimingMs("tapi.dropWaitMs", 30000);
  while (tapi_->CallPending() && waited.elapsed() < limit) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void PollRun::Start() {
  tEcr* driver = machine_.Ecr();
  switch (options_.action) {
  case PollOptions::Action::Logon: module_->Logon(); return;
  case PollOptions::Action::SendProgram: // always with its tables
  case PollOptions::Action::Receive:
    if (chain_) {
      // As a session does: the logon gives the driver the register's table sizes first.
      loggingOn_ = true;
      module_->Logon();
      return;
    }
    [[fallthrough]];
  case PollOptions::Action::Send:
    prg_ = tEcrFnct::New<tCrsPollPrg>(driver);
    prg_->Code = options_.code;
    prg_->SourceFile = options_.blockFile;
    options_.action == PollOptions::Action::Send ? module_->SendPrg(*prg_) : module_->ReceivePrg(*prg_);
    return;
  case PollOptions::Action::Report: {
    tCrsPollRpt::RegisterSubRpts();
    tEcrRpt* report = decoder_.get();
    if (!report) {
      rpt_ = tEcrFnct::New<tCrsPollRpt>(driver);
      rpt_->Code = options_.code;
      report = rpt_.get();
    }
    for (int i = 1; i <= 6; ++i) report->SetIntParam(i, options_.params[i]);
    module_->PollRpt(*report);
    return;
  }
  }
}

bool PollRun::event(QEvent* e) {
  if (e->type() != TSessionMsgEvent::EventType()) return QObject::event(e);
  const auto* msg = static_cast<const TSessionMsgEvent*>(e);
  // Only this run's module reports here, and a transfer ends once.
  if (msg->Source() == module_.get() && msg->Slot() == kSlot && !result_) {
    if (std::exchange(loggingOn_, false) && msg->Message() == MpmSuccessfull) {
      module_->LogonDone();
      QTimer::singleShot(0, this, &PollRun::TransferProgram);
      return true;
    }
    result_ = msg->Message();
    loop_.exit();
  }
  return true;
}

void PollRun::TransferProgram() {
  module_->WorkFile.Discard(); // the logon's blocks are no answer of the program's
  tEcrPrg& head = chain_->Head();
  options_.action == PollOptions::Action::SendProgram ? module_->SendPrg(head) : module_->ReceivePrg(head);
}

void PollRun::CheckAlive() {
  if (printer_.Changes() != changesSeen_) {
    changesSeen_ = printer_.Changes();
    return;
  }
  silent_ = true;
  module_->StopComm();
  loop_.exit();
}

// As the window's Cancel: the module's step is reset, so nothing more of the action goes
// out, and a report read ends as a failed one does (what it saved is removed, nothing is
// cleared). A stop that comes while a step runs (a save lets events run between its
// blocks) takes effect there and then: the step goes no further than it is, and the module
// undoes the read once the step is over.
void PollRun::Cancel() {
  if (result_ || callFailed_) return;
  module_->ResetStep();
  result_ = MpmUserCancel;
  loop_.exit();
}

int PollRun::Finish() {
  watchdog_.stop();
  const bool done = result_ == MpmSuccessfull;
  if (done && options_.action == PollOptions::Action::Logon) module_->LogonDone();
  module_->StopComm();
  printer_.Finish();
  Print(stdout, QStringLiteral("End: ") + (silent_ ? QStringLiteral("No activity") : MsgResultText(result_.value_or(MpmFailed))));
  if (options_.action == PollOptions::Action::Logon && done) PrintSizes();
  PrintWorkFile();
  if (done) PrintSaved();
  if (done && chain_ && options_.action == PollOptions::Action::Receive) PrintStored();
  if (done) return 0;
  if (result_ == MpmUserCancel) {
    Print(stderr, QStringLiteral("crs-poll: %1 cancelled").arg(options_.ActionText()));
    return kCancelled;
  }
  Print(stderr, QStringLiteral("crs-poll: %1 failed: %2").arg(options_.ActionText(), FailureText()));
  return 1;
}

// The progress from the last line the module wrote with its time (an action, or a message)
// to the end, with the letters that followed it: "Saving Program 20 TTTTTF". The failure's
// end mark "F" on a line of its own after a message is left out: the reason is the message.
QString PollRun::FailureText() const {
  if (silent_) return QStringLiteral("no progress for %1 ms").arg(WatchdogMs());
  static const QRegularExpression time(QStringLiteral("^\\d{1,2}:\\d{2}:\\d{2} [AP]M "));
  QStringList tail;
  const QStringList& lines = progress_.Lines();
  for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
    const QRegularExpressionMatch stamp = time.match(*it);
    const QString text = it->mid(stamp.hasMatch() ? stamp.capturedLength() : 0).trimmed();
    const bool endMarkAlone = !stamp.hasMatch() && tail.isEmpty() && text == QLatin1String("F");
    if (!text.isEmpty() && !endMarkAlone) tail.prepend(text);
    if (stamp.hasMatch()) break;
  }
  return tail.isEmpty() ? MsgResultText(result_.value_or(MpmFailed)) : tail.join(QLatin1Char(' '));
}

void PollRun::PrintSizes() const {
  const auto* driver = dynamic_cast<const tEcrCrs3000*>(machine_.Ecr());
  if (!driver || driver->EcrSizes.IsEmpty()) return Print(stdout, QStringLiteral("Memory allocation: nothing allocated"));
  Print(stdout, QStringLiteral("Memory allocation:"));
  for (const QString& name : TEcrSizes::FieldNames()) {
    const QString value = name == TEcrSizes::FieldNames().first() ? driver->EcrSizes.RomVersion()
                                                                  : QString::number(driver->EcrSizes.Count(name));
    Print(stdout, QStringLiteral("  %1: %2").arg(name, value));
  }
}

void PollRun::PrintWorkFile() const {
  QFile file(module_->WorkFile.Path());
  if (!file.exists()) return Print(stdout, QStringLiteral("Work file: none (no block received)"));
  QString blocks;
  try {
    const qint32 count = CountBlocks(file);
    blocks = QStringLiteral("%1 block%2").arg(count).arg(count == 1 ? "" : "s");
  } catch (const Exception& e) {
    blocks = e.Message();
  }
  Print(stdout, QStringLiteral("Work file: %1 (%2)").arg(file.fileName(), blocks));
}

// With --data: what the save stored, or why nothing was decoded.
void PollRun::PrintSaved() const {
  if (noDecoder_)
    return Print(stdout, QStringLiteral("Not saved: the %1 driver has no decoder for report %2 yet; the blocks stay in the work file")
                             .arg(options_.romClass)
                             .arg(options_.code));
  if (!summary_) return;
  // The save is committed: a summary it cannot read in full is a warning, not a failure.
  const auto* crs = dynamic_cast<const TdmCommCrs*>(module_.get());
  const QList<SavedPoll> polls =
      summary_->NewPolls(*machine_.Ecr(), *decoder_, crs ? crs->SavedPollIds() : QList<PollSummary::PollIds>());
  if (polls.isEmpty() && summary_->Warnings().isEmpty()) Print(stdout, QStringLiteral("Saved: no poll (no block received)"));
  for (const SavedPoll& poll : polls) Print(stdout, QStringLiteral("Saved: ") + poll.Line());
  for (const QString& warning : summary_->Warnings()) Print(stderr, QStringLiteral("crs-poll: Warning: ") + warning);
}

// With --data after a program receive: every table of the chain, with its rows now.
void PollRun::PrintStored() const {
  // A register that holds nothing of the program leaves every table as it was.
  if (!QFile::exists(module_->WorkFile.Path())) return Print(stdout, QStringLiteral("Stored: nothing (no block received)"));
  try {
    for (const QString& line : chain_->StoredLines()) Print(stdout, line);
  } catch (const Exception& e) {
    // The receive is committed: tables that cannot be read back are a warning, not a failure.
    Print(stderr, QStringLiteral("crs-poll: Warning: the stored tables cannot be counted: ") + e.Message());
  }
}
