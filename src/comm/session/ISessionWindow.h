#pragma once
// What a polling session needs of its communication window: the progress lines, the line
// (opened by Connect, which also has the register's protocol module log on), the busy
// timer whose tick posts MpmBusyTimeOut, the no-activity watchdog, the Cancel buttons and
// the end of the line. The session owns its window and frees it (deferred) when it ends,
// unless it hands the window over to the user (KeepOpen); the window never frees itself
// while its session runs: a close of the window asks the session to end
// (TPollSession::CloseRequested).
#include "comm/crs/SessionEnums.h"
#include "comm/session/TSessionWindows.h"

#include <QString>
#include <functional>

class QObject;
class TdmCommBase;
class TPollSession;
class tMachine;

class ISessionWindow {
public:
  virtual ~ISessionWindow() = default;
  virtual QObject* Object() = 0;
  virtual void AddStatusLine(const QString& text) = 0;
  // Opens the line and starts the logon, whose end report reaches the session. The line
  // makes up to `attempts` attempts (a modem's call is dialled again until it connects or
  // its attempts are used). EAlreadyOpen when the device is in use by another window; any
  // other error when the line cannot be opened or the protocol not started. A device found
  // in use once the call is under way is reported to the session (TPollSession::LineBusy).
  virtual void Connect(const QString& portName, const QString& dialStr, int attempts) = 0;
  // The attempts the line made since Connect beyond its first (a modem's redials).
  virtual int Redials() const = 0;
  // Why the line can carry nothing any more (its device's far end has gone); empty while
  // it can.
  virtual QString LineGone() const = 0;
  virtual void StartBusyTimer(int ms) = 0;
  virtual void StopBusyTimer() = 0;
  virtual void SetWatching(bool on) = 0;
  virtual void EnableCancel(bool on) = 0;
  // What the Cancel button does: the protocol's step is reset and MpmUserCancel posted.
  virtual void Cancel() = 0;
  virtual void Focus() = 0;
  // The protocol module, once the protocol has started; nullptr before.
  virtual TdmCommBase* Module() const = 0;
  // Runs open, which shows a window of the session (a chooser of the next program or
  // report), entered among the session's windows while it is open, so that the watchdog
  // may dismiss it.
  virtual void RunTracked(TSessionWindows::Kind kind, const QString& name, const std::function<void()>& open) = 0;
  // The session's choosers that are open are answered as their Cancel answers them.
  virtual void CancelChoosers() = 0;
  // "Terminating Communications", the log row completed with the message's text, the line
  // closed.
  virtual void EndSession(tMpMessage last) = 0;
  // The session is being freed after its job failed without a line to the register: the
  // window stays open, showing why, until the user closes it. It no longer belongs to the
  // session and posts nothing more.
  virtual void KeepOpen() = 0;
};

// The communication window of a session (not modal). The form makes the window, shows it
// and puts it in `window`; the session owns it from then on. Session messages of the
// window and of its protocol module are posted to `controller` with the slot.
struct CommWindowRequest {
  static constexpr const char* kForm = "TfrmCommunicate";
  TPollSession& session;
  tMachine& machine;
  int commType = 0;
  int slot = 0;
  QObject* controller = nullptr;
  ISessionWindow* window = nullptr;
};
