#pragma once
// The telephony device: places an outgoing data call through one of the configured modems
// (the AT modem layer, platform/modem), redials a number of times with a wait between the
// attempts, reports the call's progress as status events (to its status display and
// OnTapiStatus) and in its call log, hands the call's data channel to its com port when
// the call connects, and hangs up. Its line devices are the configured modems
// (ConfiguredModems.h); SelectedDevice names one.
//
// A call: Dial -> the modem is initialised (no status yet) -> the dial tone status, marked
// first -> dialing -> connected (status marked last; the com port opens on the call in
// TapiMode tmOn; OnTapiPortOpen, OnTapiConnect) -> dropped by the remote side (NO CARRIER,
// DCD), by CancelCall or by a failure -> the com port closes (OnTapiPortClose) -> idle, or,
// after a failed attempt with attempts left, a countdown of RetryWait seconds (status
// message 32 with param1 8 and the seconds left in param2) and the next attempt. The end
// for good is a status marked last with message 0, "call finished" in the log and, when the
// call never connected, "dial failed" and OnTapiFail. A hang-up the modem was not seen to
// make adds "  not hung up" to the call log, even when it ends after the device has gone.
// A call request the modem could not take (its device held elsewhere, no answer to its
// init, a device that takes no bytes) fails before any status.
//
// Everything runs on the GUI thread; nothing here waits with a nested event loop: the
// replies, call states, the hang-up and the redial countdown arrive as events. Events are
// raised from the event loop and may call the device again (Dial after a failure,
// CancelCall), but must not delete it.
#include "comm/link/TSclBaseComponent.h"
#include "comm/link/TSclTapiLog.h"
#include "platform/modem/ModemConfig.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class ModemDialer;
class TSclAbstractTapiStatus;
class TSclCustomComPort;

class TSclCustomTapiDevice : public TSclBaseComponent {
  Q_OBJECT
public:
  using TTapiStatusEvent = std::function<void(TSclCustomTapiDevice& sender, bool first, bool last, int device,
                                              int message, int param1, int param2, int param3)>;
  using TTapiLogEvent = std::function<void(TSclCustomTapiDevice& sender, TSclTapiLog::TTapiLogEvent event)>;
  using TTapiNotifyEvent = std::function<void(TSclCustomTapiDevice& sender)>;

  // Adopts the first com port, status display and call log among the owner's children (a
  // com port in TapiMode tmAuto becomes tmOn, not opened automatically, and closed) and
  // lists the configured modems.
  explicit TSclCustomTapiDevice(QObject* owner = nullptr);
  // Hangs up a call without events: the modem layer finishes the hang-up by itself.
  ~TSclCustomTapiDevice() override;

  // Properties.
  QString SelectedDevice() const { return selectedDevice_; }
  void SetSelectedDevice(const QString& name) { selectedDevice_ = name; }
  TSclCustomComPort* ComPort() const;
  void SetComPort(TSclCustomComPort* port);
  TSclAbstractTapiStatus* StatusDisplay() const;
  void SetStatusDisplay(TSclAbstractTapiStatus* display);
  TSclTapiLog* TapiLog() const { return tapiLog_; }
  void SetTapiLog(TSclTapiLog* log);
  int AnswerOnRing() const { return answerOnRing_; }
  void SetAnswerOnRing(int rings) { answerOnRing_ = rings; }
  // Seconds between attempts, 0..65535.
  int RetryWait() const { return retryWait_; }
  void SetRetryWait(int seconds) { retryWait_ = qBound(0, seconds, 65535); }
  // Attempts in all, 0..65535.
  int MaxAttempts() const { return maxAttempts_; }
  void SetMaxAttempts(int attempts) { maxAttempts_ = qBound(0, attempts, 65535); }
  bool ShowTapiDevices() const { return showTapiDevices_; }
  void SetShowTapiDevices(bool show) { showTapiDevices_ = show; }
  bool ShowPorts() const { return showPorts_; }
  void SetShowPorts(bool show) { showPorts_ = show; }
  // Voice calls are not offered by this system: always false.
  bool EnableVoice() const { return false; }

  // Events.
  TTapiStatusEvent OnTapiStatus;
  TTapiLogEvent OnTapiLog;
  TTapiNotifyEvent OnTapiPortOpen;
  TTapiNotifyEvent OnTapiPortClose;
  TTapiNotifyEvent OnTapiConnect;
  TTapiNotifyEvent OnTapiFail;

  // Places the call to a dialable text (TranslateAddress). Raises EPortNotAssigned without
  // a com port, ETapiNotSet when its TapiMode is tmOff or tmNone, ETapiBusy while a call
  // or its redial is under way, ETapiNoSelect when no modem is selected or chosen.
  void Dial(const QString& number);
  // Hangs up and ends the call for good; true.
  bool CancelCall();
  // The text the selected modem dials for a dial string of at most 100 characters: its
  // dial prefix and the number's dialled characters. ETapiTranslateFail ("Unable to
  // translate address") when nothing dialable remains or a character cannot be dialled.
  QString TranslateAddress(const QString& dialString);
  // The device chooser, preset with the com port's mode and number or SelectedDevice; OK
  // with a direct port sets the com port's TapiMode tmOff and its ComNumber, with a modem
  // the com port's TapiMode tmAuto and SelectedDevice. False when cancelled.
  bool ChooseDevice();
  // The selected modem's settings (the chooser is asked when none is selected: ETapiNoSelect
  // when that is cancelled); writing stores them for that modem.
  ModemConfig ReadDevConfig();
  void WriteDevConfig(const ModemConfig& config);
  // The modem setup window on a copy of config; the edited settings come back (config
  // unchanged when cancelled).
  ModemConfig EditDevConfig(const ModemConfig& config);
  // The serial port number whose device (the "ComPorts" mapping) the open line's modem
  // uses; 0 when there is none.
  int GetDevComNumber();
  // Copies the settings of another device (not its call, events or partners).
  void Assign(const TSclCustomTapiDevice& source);

  // The line devices: the configured modems' names as last listed.
  const QStringList& DeviceNames() const { return devices_; }
  // What the call-progress window shows.
  QString DialText() const { return dialText_; }
  int Attempt() const { return attempt_; }
  bool Dialing() const { return dialing_; }
  bool IsConnected() const { return connected_; }
  bool Cancelled() const { return cancelled_; }
  // The answer to the last attempt's call request: 0 when the modem took it, else the
  // library's code of why it could not (TSclTapiBinding::FailureCode).
  int ReplyResult() const { return replyResult_; }
  // A line is open or a redial is pending.
  bool CallPending() const;

  // The line callback: the modem layer's events as telephony messages (TapiStatusText.h),
  // delivered to the handler of the message. An exception of a handler goes to the serial
  // library's exception display, never back to the layer.
  void LineCallback(int message, int param1, int param2, int param3);

protected:
  virtual void DoLineCallState(int state, int mode);
  virtual void DoLineReply(int result);
  virtual void DoLineClose();

private:
  void InitializeTapi();
  void EnumLineDevices();
  // The index of the modem configured under exactly the selected name (letter case
  // included); the chooser is asked for one when there is none and mayAsk (ETapiNoSelect
  // otherwise).
  int DeviceIndex(bool mayAsk = true);
  void StartCall();
  void CleanupCall(bool noRetry);
  void FinishCleanup();
  void ReleaseLine();
  void EndForGood(bool lineWasActive, bool wasConnected);
  void OpenTapiPort();
  bool CloseTapiPort();
  void CallConnected();
  void RedialTick();
  void DoStatus(bool first, bool last, int message, int param1, int param2, int param3);
  void Log(TSclTapiLog::TTapiLogEvent event);

  QString selectedDevice_;
  QPointer<TSclCustomComPort> comPort_;
  QPointer<TSclAbstractTapiStatus> statusDisplay_;
  QPointer<TSclTapiLog> tapiLog_;
  int answerOnRing_ = 2;
  int retryWait_ = 60;
  int maxAttempts_ = 3;
  bool showTapiDevices_ = true;
  bool showPorts_ = true;

  QStringList devices_;
  int deviceIndex_ = -1;
  std::unique_ptr<ModemDialer> line_;
  QString dialText_;
  int attempt_ = 0;
  int replyResult_ = 0;
  int countdown_ = 0;
  QTimer redialTimer_;
  QTimer dropWait_;
  int lastState_ = 0;
  bool lineActive_ = false;
  bool everOpened_ = false;
  bool connected_ = false;
  bool dialing_ = false;
  bool retry_ = false;
  bool cancelled_ = false;
  bool inCleanup_ = false;
  bool cleanupNoRetry_ = false;
  bool cleanupWasConnected_ = false;
  bool portWasOpen_ = false;
  bool awaitingIdle_ = false;
};

class TSclTapiDevice : public TSclCustomTapiDevice {
  Q_OBJECT
public:
  using TSclCustomTapiDevice::TSclCustomTapiDevice;
};
