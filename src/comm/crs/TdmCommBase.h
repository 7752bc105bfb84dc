#pragma once
// The base of every register protocol module: one polling session owns one module through
// its communication window, and the module speaks the register's protocol on the window's
// com port. It holds what every protocol needs: the block timer and the three control-frame
// packets, the current protocol step with its state and event, the last frame received, the
// work file, the progress and trace output, and the end report of each transfer, which it
// posts to the communication controller as a session message.
//
// A step is a member routine called with the current event (Msg) that moves State. Events
// come from the packets and the block timer, always on the GUI thread. Each event waits a
// short random moment on a timer of its own module (so that sessions on several lines take
// turns; with no moment set, it goes on at once) and then reaches the step, in the order the
// events came; the thread is never held.
// Each step is a turn (CommTurn): a step that lets waiting events run (a long save) has
// windows drawn meanwhile, but no other module's step runs inside it; those take their
// turns from the event loop once it is over, so none is held until another's is over.
// A transfer that has posted its end report ignores further events. An exception inside a
// step ends the transfer as failed, with its message as a progress line.
//
// A step never waits on the stack. Where the protocol wants a pause, the step arms a
// continuation (PauseThen) on a single-shot timer of the module and is left at once; when
// the time is up the continuation does the rest of the step, itself a step in every other
// respect. A pause of no time needs no timer: its continuation runs as soon as the step is
// over (in a transfer's first step, once its starter's call has returned). It goes no
// further when StopComm or ResetStep came meanwhile, or when a packet's event reached the
// module or another step ran meanwhile: that event or step takes the transfer on (or has
// ended it), so what the pause was leading to would be stale. A line error the window
// reports during a pause moves no step on: it waits until the pause is over and the step's
// rest (an acknowledgement, a NAK, the next block) has gone out, and then reaches the step.
// StopComm and ResetStep drop a pending continuation, and it dies with the module, so it
// never runs on a freed one.
#include "comm/crs/PollEnums.h"
#include "comm/crs/SessionEnums.h"
#include "comm/crs/TCommWorkFile.h"
#include "comm/link/TSclCustomComPort.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <optional>

class QTimer;
class TProgressLines;
class TSclDataPacket;
class tActn;
class tEcrPrg;
class tEcrRpt;
class tMachine;

class TdmCommBase : public QObject {
  Q_OBJECT
public:
  using TStep = void (TdmCommBase::*)();

  explicit TdmCommBase(QObject* owner = nullptr);
  ~TdmCommBase() override;

  // Components.
  QTimer* TmrBlock;
  TSclDataPacket* scpEot;
  TSclDataPacket* scpAck;
  TSclDataPacket* scpNak;

  // Fields.
  PollMsg Msg = InitMsg;
  PollState State = PollInit;
  tMachine* Machine = nullptr; // the session's copy of the machine; not owned
  QPointer<TSclCustomComPort> ComPort;
  tEcrPrg* Prg = nullptr;
  tEcrRpt* Rpt = nullptr;
  TStep Step;
  TProgressLines* Progress = nullptr; // the window's lines; not owned
  QPointer<QObject> CtrlWnd;
  int Slot = 0;
  QByteArray RxBuf; // the last frame received
  TCommWorkFile WorkFile;
  // What the session writes with the keep of what a report read saved, in the keep's own
  // transaction (the job's success): a keep that cannot write it keeps nothing. None when
  // no session runs the read.
  std::function<void()> WithKeep;
  // Nobody waits at the screen for the session's job (a calendar run's, a script's): what a
  // step would put in a message box becomes a progress line of the session instead, and no
  // box waits for an answer (see UnattendedWork).
  bool Unattended = false;

  // Performs the job's action, chosen by its exact class: a program send or receive, or a
  // report poll, whose report first takes the action's four report options. An action of
  // any other class, or one without its program or report, fails at once with a line.
  virtual void PerformActn(tActn& action);
  // The transfers; nothing in the base.
  virtual void ReceivePrg(tEcrPrg& prg);
  virtual void SendPrg(tEcrPrg& prg);
  virtual void PollRpt(tEcrRpt& rpt);
  virtual void Logon();
  virtual void LogonDone();
  // Binds the module to the session: stores the five, binds the control packets to the port
  // and sets the line (the machine's baud rate, 8 data bits, RTS handshake).
  virtual void InitSession(tMachine* machine, TSclCustomComPort* comPort, int slot, QObject* ctrlWnd,
                           TProgressLines* progress);
  // Stops all protocol activity: no timer, no packets, and no handler from now on.
  virtual void StopComm();

Q_SIGNALS:
  // The end report of a transfer, as it is posted to the controller.
  void TransferEnded(tMpMessage message);

public:

  // The branches of performing an action, given the action's program or report (which
  // carries only parameters): the driver's own object of the same class (program) or name
  // (report) takes the parameters and is transferred. When the driver has none, the action
  // fails at once with a progress line.
  void PerformPrgActn(const tEcrPrg& actnPrg, bool send);
  void PerformRptActn(const tEcrRpt& actnRpt);
  // Fails the action at once: the line (with an empty line after it), then the end
  // report MpmFailed.
  void ActnUnavailable(const QString& line);

  // Drops the current step: no event reaches a step of the transfer from now on, which
  // ends without an end report (the caller reports it). Like StopComm, it lets the module
  // undo what the stopped transfer left behind (TransferStopped).
  void ResetStep();
  // Feeds an event to the current step as a packet would; a line error (CommErr, from the
  // window) waits while a step pauses.
  void DoPollMsg(PollMsg msg);
  // True from the start of a transfer until its end report.
  bool Busy() const { return busy_; }
  // The last transfer was refused before anything went out: the register may not be sent
  // the program, or the program cannot be written, or the action names nothing the driver
  // has. The same transfer would be refused again; nothing is wrong with the line.
  bool Refused() const { return refused_; }
  // The line's far end has gone: the transfer under way ends failed at once (it says
  // nothing of its own: the session says why), and so does every transfer started after.
  void LineLost();
  // Whether the transfer last stopped from outside had kept what it read by then (a report
  // read whose clear had gone out, a received program already stored): the job did its
  // work, though it was cancelled.
  bool KeptWhenStopped() const { return keptWhenStopped_; }
  // How many protocol steps of all modules are running now (on the stack): a module or its
  // window may be freed only while none is. A paused step is not on the stack: its
  // continuation belongs to the module and goes with it.
  static int StepsRunning();
  int BlkCount() const { return WorkFile.BlkCount(); }

  // Progress and trace.
  void LogLine(const QString& text);
  void AddStatusLine(const QString& text, bool blankAfter);
  void ShowStatusMsg(const QString& text);
  void TraceMark(const QString& text);
  // True while the port keeps a trace: a mark made on every step is only built then.
  bool Tracing() const;

  // The work file: created with the frame in RxBuf, appended to, its count written.
  void CreateWorkFile();
  void AppendBlock();
  void WriteBlockCount();

protected:
  void IdleStep() {}
  void CallStep() { (this->*Step)(); }
  // A transfer starts: its events reach the steps until EndTransfer.
  void BeginTransfer();
  // A transfer asked for while another is still under way (a session's retry after its
  // watchdog gave up on it, say) first ends that one as a stop does (TransferStopped).
  void EndEarlierTransfer();
  // Starts a transfer with its first step, in PollInit with InitMsg.
  void StartTransfer(TStep step);
  // Posts the end report and lets the finished transfer ignore further events.
  void EndTransfer(tMpMessage message);
  // A step raised: the message as a line (none when it is empty), the transfer failed.
  virtual void AbortTransfer(const QString& message);
  // The transfer under way is refused (Refused): the step then fails it.
  void Refuse() { refused_ = true; }
  // A transfer was stopped from outside (StopComm or ResetStep) before its end report; the
  // module undoes here what the transfer leaves behind. It runs at once, or, when the stop
  // came while a step of this module was running (a save lets events run, a click among
  // them), as soon as that step is over, so that nothing the step still does is missed.
  // Nothing in the base. It sets keptWhenStopped_ when the transfer had kept what it read.
  virtual void TransferStopped() {}
  bool keptWhenStopped_ = false;
  // Pauses the step: the step is left at once (nothing after this call runs) and `then`
  // does the rest of it after ms, from the module's pause timer (ms 0: as soon as the step
  // is over, without the timer), unless the transfer was stopped or reset, a packet's event
  // came or another step ran meanwhile. `then` ends the step as the step itself would have,
  // and may pause again.
  [[noreturn]] void PauseThen(int ms, std::function<void()> then);
  // A packet's event, with the frame it brought (which becomes RxBuf when the event reaches
  // the step): after a moment's pause, the step with msg.
  void Deliver(PollMsg msg, std::optional<QByteArray> frame = std::nullopt);

private:
  // Ends an action that cannot be performed as a failed transfer, at once.
  void FailActn();
  void SetUpControlPacket(TSclDataPacket* packet, const char* name, char code);
  void TmrBlockTimer();
  // Where an event came from.
  enum class From {
    Packet,
    BlockTimer, // dropped when an event came or a step ran after it was queued
    Line,       // a line error: waits while a step pauses
  };
  // Queues an event and arms the event timer when it is not running.
  void Queue(PollMsg msg, std::optional<QByteArray> frame, From from);
  void ArmEventTimer();
  // The first event waiting is a line error and a step pauses.
  bool HeldByPause() const;
  void NextEvent();
  void PauseEnded();
  // Forgets queued events and a pending continuation.
  void DropPending();
  // The transfer that was running has been stopped: TransferStopped, now or after the step.
  void Stopped();
  void RunTransferStopped();
  void RunStep();
  // Runs a step or a continuation, then what its pauses of no time continue with.
  void Run(const std::function<void()>& body);
  // One step or continuation: counted as a step, exceptions end the transfer.
  void RunTurn(const std::function<void()>& body);

  // Thrown to leave a step that has nothing more to do now (it paused, or it was
  // overtaken), and caught where the step was called; not an error, so no handler of the
  // system's exceptions inside a step catches it.
  struct StepLeft {};
  struct OwnTurn;
  struct Mark {
    quint64 stops;
    quint64 stepsRun;
    quint64 eventsIn;
    bool operator==(const Mark&) const = default;
  };
  Mark Here() const { return {stops_, stepsRun_, eventsIn_}; }
  struct Event {
    PollMsg msg;
    std::optional<QByteArray> frame;
    From from;
    Mark queuedAt;
  };

  QTimer* eventTimer_;
  QTimer* pauseTimer_;
  std::deque<Event> events_;     // events waiting for their moment's pause, in order
  std::function<void()> pausedThen_; // the continuation of a paused step
  Mark pausedAt_{};
  bool busy_ = false;
  bool refused_ = false;  // the last transfer was refused
  bool lineLost_ = false; // the line has gone
  bool handling_ = false; // an event is being handled: the next waits until it is over
  bool starting_ = false; // a transfer's first step runs, inside its starter's call
  bool resumeNow_ = false; // the step paused for no time: its rest runs once it is over
  int ownTurns_ = 0;       // steps of this module on the stack
  bool stopPending_ = false; // TransferStopped waits for the step on the stack to end
  quint64 stops_ = 0;    // StopComm and ResetStep calls so far
  quint64 stepsRun_ = 0; // steps and continuations run so far
  quint64 eventsIn_ = 0; // packet events come so far
};
