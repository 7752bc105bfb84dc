#pragma once
// The modem itself, without any I/O: it is fed the bytes from the host and from the
// register and the passing of time, and drives a Port to send bytes, join the register to
// the line, and record what happens.
//
// Command mode takes command lines ("AT" .. CR), echoes them (E1) and answers with result
// codes. A dial gives its result after the dial time, or NO CARRIER once the carrier wait
// (S7) has passed first; any byte from the host but a line feed aborts it (NO CARRIER) and
// starts the next command line. After CONNECT
// the bytes pass between host and register until the escape (+++ between guard times:
// command mode with the call still up, ATO resumes) or the carrier drops (NO CARRIER).
#include "modem-sim/AtCommandLine.h"
#include "modem-sim/ModemCall.h"
#include "modem-sim/ModemEscape.h"
#include "modem-sim/ModemEvent.h"
#include "modem-sim/ModemNumbers.h"
#include "modem-sim/ModemResult.h"
#include "modem-sim/ModemSettings.h"

class ModemDialogue {
public:
  class Port {
  public:
    virtual ~Port() = default;
    virtual void ToHost(const QByteArray& bytes) = 0;
    virtual void ToRegister(const QByteArray& bytes) = 0;
    // The call is up: the register comes on the line.
    virtual void JoinRegister() = 0;
    // The call is down: the register leaves the line; bytes on their way are lost.
    virtual void LeaveRegister() = 0;
    virtual void Record(const ModemEvent& event) = 0;
    // A call started (its first report) or changed; calls are reported in order.
    virtual void CallChanged(const ModemCall& call, bool started) = 0;
  };

  // Times are microseconds on one clock; the config and numbers outlive the dialogue.
  ModemDialogue(const ModemSimConfig& config, ModemNumbers& numbers, Port& port);

  void OnHost(const QByteArray& bytes, qint64 nowUs);
  // Only while ReadsRegister(); other times the register's bytes wait on the line.
  void OnRegister(const QByteArray& bytes, qint64 nowUs);
  void OnTime(qint64 nowUs);
  // When OnTime has something to do; -1 when nothing is due.
  qint64 DueUs() const;
  bool ReadsRegister() const { return state_ == State::Online; }
  // The modem stops: a call still up ends.
  void Shutdown(qint64 nowUs);

private:
  enum class State { Command, Dialing, Online, OnlineCommand };
  enum class Flow { None, FromHost, FromRegister };

  void OnCommandByte(char c, qint64 now);
  void OnDataFromHost(const QByteArray& bytes, qint64 now);
  void OnLine(qint64 now);
  void Execute(const AtCommandLine& line, qint64 now);
  void ShowRegister(int n);
  void Dial(const AtStep& step, qint64 now);
  void DialResult(qint64 now);
  void AbortDial(qint64 now);
  void Connect(qint64 now);
  void Online(qint64 now);
  void StartEscapeWatch(qint64 now);
  void Escape(qint64 now);
  void Drop(qint64 now);
  void EndCall(ModemCall::End end, qint64 now);
  void Send(const ModemResult& result, qint64 now);
  void Count(Flow flow, qsizetype bytes, qint64 now);
  void FlushFlow();
  void Record(ModemEvent::Kind kind, qint64 now, const QString& text);
  qint64 GuardUs() const;
  qint64 FlowDueUs() const;
  int ConnectBaud() const;

  const ModemSimConfig& config_;
  ModemNumbers& numbers_;
  Port& port_;
  ModemSettings settings_;
  State state_ = State::Command;
  QByteArray line_;
  bool lineTooLong_ = false;
  ModemEscape escape_;
  qint64 hostLineFreeUs_ = 0; // when the last character from the host is through

  // The call in progress (dialling or connected).
  bool inCall_ = false;
  ModemCall call_;
  ModemOutcome outcome_;
  bool stayInCommandMode_ = false;
  bool carrierWaitOver_ = false;
  qint64 dialDueUs_ = -1;

  // The run of data-mode bytes in one direction not yet recorded: it ends when bytes go
  // the other way, after a pause, or with data mode.
  Flow flow_ = Flow::None;
  qint64 flowBytes_ = 0;
  qint64 flowLastUs_ = 0;
};
