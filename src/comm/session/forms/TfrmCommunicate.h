#pragma once
// The window of one polling session: its progress lines, the line to the register (a
// direct com port or a call through a configured modem, then a line-sharing switch when
// the machine has one), the six status
// lamps, Cancel, Cancel All and Print, the busy timer, the no-activity watchdog and the
// session's row of the communication log. The register driver's protocol module runs on
// its com port and reports to the controller as the window does.
//
// The session owns the window. Closing it (the user, or the watchdog at its second stage)
// never frees it under a running session: the session is asked to end, as with Cancel All,
// and frees the window when it has ended. A window kept open after its session (KeepOpen)
// is the user's: Cancel reads "Close", and closing frees it. No session window keeps the
// program running once the main window has closed.
#include "comm/crs/TProgressLines.h"
#include "comm/session/ISessionWindow.h"
#include "comm/session/TCommLogRow.h"
#include "comm/session/TNoActivityWatchdog.h"
#include "comm/session/TSessionWindows.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class TSclAbstractTapiStatus;
class TSclComPort;
class TSclCustomTapiDevice;
class TSclSLController;
class TSclTapiDevice;
class TSclTapiLog;
class TSclStatusLight;
class TComPortSwitchLine;

class TfrmCommunicate : public QWidget, public ISessionWindow, private IWatchdogHost {
  Q_OBJECT
public:
  explicit TfrmCommunicate(const CommWindowRequest& request);
  ~TfrmCommunicate() override;

  // The session's side.
  QObject* Object() override { return this; }
  void AddStatusLine(const QString& text) override { AddStatusLine(text, false); }
  void Connect(const QString& portName, const QString& dialStr, int attempts) override;
  int Redials() const override;
  QString LineGone() const override;
  void StartBusyTimer(int ms) override;
  void StopBusyTimer() override { BusyTimer.stop(); }
  void SetWatching(bool on) override;
  void EnableCancel(bool on) override;
  void Cancel() override { CancelClick(); }
  void Focus() override;
  TdmCommBase* Module() const override { return module_; }
  void EndSession(tMpMessage last) override;
  void KeepOpen() override;
  // The window open shows is dismissed as the modal window on top (rejected when a dialog).
  void RunTracked(TSessionWindows::Kind kind, const QString& name, const std::function<void()>& open) override;
  void CancelChoosers() override { windows_.Dismiss({TSessionWindows::Chooser, TSessionWindows::ActionChooser}); }

  void AddStatusLine(const QString& text, bool blankAfter) override;
  void ShowStatusMsg(const QString& text);
  const TProgressLines& Progress() const { return progress_; }
  TSessionWindows& Windows() { return windows_; }
  TNoActivityWatchdog& Watchdog() { return watchdog_; }
  TSclComPort* ComPort() const { return SclComPort1; }
  TSclTapiDevice* TapiDevice() const { return SclTapiDevice1; }
  TSclTapiLog* TapiLog() const { return SclTapiLog1; }
  // The last telephony status text.
  const QString& LastStatusText() const { return lastStatusText_; }
  const TCommLogRow& LogRow() const { return logRow_; }

  void CancelClick();
  void CancelAllClick();
  void PrintClick();

  QTimer BusyTimer;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildTapiDevice();
  void ConnectDirect(int comNumber);
  void CloseLine();
  void ConnectModem(const QString& dialStr, int attempts);
  // The modem leaves the in-use list and the window forgets the call's port.
  void ReleaseModem();
  void ReadMonitorSettings();
  void StartProtocol();
  // The telephony device's events.
  void TapiPortOpen();
  void TapiConnect();
  void TapiStatus(bool first, int message, int param1, int param2);
  void TapiFail();
  void TapiPortClose();
  // Whether telephony events still concern the session: not once it has ended.
  bool TapiHeard() const { return !destroying_ && !ended_; }
  // Once the switch has been set: the protocol module logs on. A failure of either is a
  // line and a failed logon.
  void SwitchSet(const QString& failure);
  void StartModule();
  void LineError(int code, bool lineBreak);
  void Post(tMpMessage message);
  // The watchdog's side.
  void FocusWindow() override { Focus(); }
  // The module's transfer ends as a stop ends it, before the session hears of the failure.
  void PostFailed() override;
  void CloseWindow() override;
  QWidget* BuildLamps();

  TPollSession& session_;
  tMachine& machine_;
  int commType_;
  int slot_;
  QPointer<QObject> controller_;
  QString portName_;
  TProgressLines progress_;
  TSessionWindows windows_;
  TNoActivityWatchdog watchdog_;
  TCommLogRow logRow_;
  QPlainTextEdit* mmoProgress;
  TSclComPort* SclComPort1;
  TSclSLController* SclSLController1;
  TSclTapiLog* SclTapiLog1;
  TSclAbstractTapiStatus* SclTapiStatus1; // nullptr without a call-progress window
  TSclTapiDevice* SclTapiDevice1;
  QPushButton* btnCancel;
  QPushButton* btnCancelAll;
  QPushButton* btnPrint;
  TdmCommBase* module_ = nullptr;
  std::unique_ptr<TComPortSwitchLine> switchLine_; // lives while its pause may run
  bool kept_ = false; // left to the user after its session: session_ and machine_ are gone
  bool hasPort_ = false; // the line is the window's to close
  bool ended_ = false;
  bool destroying_ = false;
  QString modemName_; // the modem this window entered in the in-use list
  QString lastStatusText_;
  int lastTapiMessage_ = 0; // -1 once the modem's port is open
  bool failReported_ = false;
  bool dialled_ = false; // a call has been placed since the last Connect
  bool firstStatusSeen_ = false;
  qsizetype countdownLine_ = -1; // the line count when the redial countdown's line is the last
};
