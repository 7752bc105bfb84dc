#pragma once
// One call through an AT modem on a serial device: the device is opened for this program
// alone (its lock file, flock and exclusive mode, as every serial line is), the modem is
// reset and initialised ("ATZ", then the configured init string), the number is dialled,
// the modem's answers become call states (ModemCallState.h holds the table), and once the
// call is connected its data channel is handed to whoever reads the data (DataHandle), while
// the line watches for the end of the call: DCD dropping where the device has that line,
// and the modem's "NO CARRIER" in the data (DataWatch), which is all a pseudo-terminal
// gives.
//
// Drop hangs up. A connected call is escaped to command mode first: once the call's data
// has left the device, a quiet well beyond the modem's guard time (its S12, see
// ModemGuardTime, with GuardMarginPercent more), "+++", and nothing more until the modem
// answers "OK" (which it does a guard time later). Only then "ATH0" and DTR held low where
// the device has it. A modem that does not answer the escape never gets "ATH0" (it would
// be data on the call): DTR is dropped and the device closed, and when that cannot be seen
// to end the call the device is marked (ModemHangUps), and reset before its next call.
//
// Every write has a bound (ModemTiming::Write): a device that stops taking bytes fails the
// call (DeviceStalled) and is let go, its unsent bytes thrown away.
//
// Everything runs on the thread the line lives on (the GUI thread), driven by the device's
// readiness and by timers; nothing waits. Every interval comes from ModemTiming. The events
// are called on that thread and may call the line again, but must not delete it: a line is
// freed through Release, which lets a hang-up under way finish first. A new call on a
// device whose hang-up is still under way in this program waits for that hang-up to end.
#include "platform/modem/ModemCallState.h"
#include "platform/modem/ModemAnswer.h"
#include "platform/modem/ModemConfig.h"
#include "platform/serialdev/SerialDevice.h"
#include "platform/serialdev/SerialSettings.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class QSocketNotifier;
class ModemDataWatch;

class ModemDialer : public QObject {
  Q_OBJECT
public:
  enum class Phase {
    Idle,         // no call (nothing open, or the device open and the modem on hook)
    Opening,      // waiting for the device, or for this program's hang-up on it to end
    Initialising, // "ATZ" and the init string
    Dialing,      // the dial command is out; waiting for the modem's answer
    Connected,    // the data channel is the call's
    Ended,        // the call ended while the modem may be off hook (carrier lost, cut off)
    OnHook,       // the modem answered the dial with a failure and hung up itself
    HangingUp,    // Drop under way
  };

  explicit ModemDialer(QObject* parent = nullptr);
  ~ModemDialer() override;

  // The answer to MakeCall: ModemCallFailure::None once the modem took its initialisation
  // and the dial command goes out; otherwise why no call could be placed (the line is
  // then Idle with its device closed).
  std::function<void(ModemCallFailure failure)> OnReply;
  // A call state (ModemCallState) with its parameter: the disconnect mode (ModemDisconnect)
  // for Disconnected, the rate the modem named for Connected (0 when none), else 0.
  std::function<void(int state, int param)> OnCallState;

  // Places a call: opens the modem's device with the line settings (8 data bits and no
  // parity are the usual ones for AT commands), initialises the modem and dials dialText
  // (see ModemDialText). Nothing when a call exists.
  void MakeCall(const ModemConfig& modem, const QString& dialText, const SerialLineSettings& line);
  // Hangs up whatever call exists and ends with the call state Idle, its device closed;
  // nothing when there is none.
  void Drop();
  Phase CurrentPhase() const { return phase_; }
  // A call exists that has not gone back to Idle.
  bool HasCall() const { return phase_ != Phase::Idle; }
  const QString& DevicePath() const { return modem_.DevicePath; }
  // A descriptor of the connected call's device, for the reader of the call's data (it
  // owns and closes it; the call goes on). -1 when the call is not connected.
  int DataHandle() const;
  // Sees the call's data as it is read (on any thread) and finds the modem's "NO CARRIER"
  // in it; give it to the data's reader together with DataHandle.
  SerialDevice::InputTap DataWatch() const;

  // Frees a line: at once when it has no call, else once it has hung up; then done is told
  // whether the modem was seen to hang up (true when there was no call). Meanwhile the line
  // is a child of the application, which frees it (done told false) should it end first.
  static void Release(std::unique_ptr<ModemDialer> line, std::function<void(bool hungUp)> done = {});

Q_SIGNALS:
  // The device has been closed (the call failed, or the modem is on hook after a hang-up).
  void DeviceFreed();

private:
  enum class Step {
    None, ResetDtrLow, Reset, Init, Dial, CutOff, Drain, EscapeBefore, EscapeAnswer, HangUp, DtrLow, ForcedDtrLow
  };
  // What the escape to command mode is for: hanging a call up, or resetting a modem whose
  // last call was not seen to hang up.
  enum class AfterEscape { HangUp, Reset };
  enum class HangUpEnd { NoCall, HungUp, NotHungUp };

  void OpenDevice();
  void StartInit();
  void Fail(ModemCallFailure failure);
  void Reply(ModemCallFailure failure);
  void Send(const QByteArray& bytes);
  void Flush();
  void WriteStalled();
  void Expect(Step step, int ms);
  void Wait(Step step, int ms);
  void Readable();
  void Answer(ModemAnswer result);
  void TimedOut();
  void InitAnswered(ModemAnswer result);
  void DialAnswered(ModemAnswer result);
  void SendInitString();
  void Connected();
  void CarrierLost();
  void CheckCarrier();
  void StartEscape(AfterEscape then);
  void CheckDrained();
  void Escaped(bool commandMode);
  int GuardWaitMs() const;
  void HangUp();
  void LowerDtr();
  void ForceHangUp();
  void Hung();
  void State(int state, int param = 0);
  void CloseDevice();
  void Finished();

  Phase phase_ = Phase::Idle;
  Step step_ = Step::None;
  AfterEscape afterEscape_ = AfterEscape::HangUp;
  HangUpEnd hangUpEnd_ = HangUpEnd::NoCall;
  ModemConfig modem_;
  QString dialText_;
  SerialLineSettings line_;
  std::unique_ptr<SerialDevice> device_;
  QSocketNotifier* notifier_ = nullptr;
  QSocketNotifier* writable_ = nullptr;
  QByteArray out_;          // bytes the device has not taken yet
  QTimer writeTimer_;       // the bound on out_ (and on the data's leaving before an escape)
  int stepMsAfterOut_ = -1; // a step's wait that starts once out_ is gone
  QElapsedTimer draining_;
  ModemAnswerReader reader_;
  QTimer stepTimer_;
  QTimer carrierPoll_;
  int tries_ = 0;
  bool watchDcd_ = false;
  bool released_ = false;
  std::function<void(bool hungUp)> done_;
  std::shared_ptr<ModemDataWatch> watch_;
  QPointer<ModemDialer> waitingFor_; // a line of this program hanging up on the same device
};
