#pragma once
// The far end of a pseudo-terminal playing a modem by a script, for the tests of the modem
// layer and of what stands on it: it answers each command line (up to its CR) by the
// longest matching prefix, after a delay, records every command and when it came, and
// after an answer that connects passes to data mode, where it records the data, answers
// "+++" with OK and goes back to command mode; a dial it leaves unanswered is cut off by a
// bare CR, answered "NO CARRIER". It runs on the test's thread, from the event
// loop, so it never races the code under test's timers.
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;

class ScriptedModem : public QObject {
  Q_OBJECT
public:
  ScriptedModem();
  ~ScriptedModem() override;

  QString Path() const { return path_; }
  // Commands starting with prefix are answered with reply after delayMs; an empty reply is
  // no answer at all; a later rule for the same prefix replaces an earlier one. Unscripted
  // "AT" commands are answered "\r\nOK\r\n" at once.
  void Answer(const QByteArray& prefix, const QByteArray& reply, int delayMs = 0);
  void Silent(const QByteArray& prefix) { Answer(prefix, QByteArray()); }
  // Answers nothing at all.
  void Mute() { mute_ = true; }
  // Echoes each command line back before answering (as a modem in E1 does).
  void SetEcho(bool echo) { echo_ = echo; }
  // In data mode, "+++" is data like any other bytes: the modem stays in data mode.
  void IgnoreEscape(bool ignore) { ignoreEscape_ = ignore; }
  // The escape's "OK" comes this long after the "+++" (a modem's guard time after it).
  void SetEscapeDelay(int ms) { escapeDelayMs_ = ms; }
  // Once a command starting with prefix has been answered, the modem stops reading and the
  // line fills: the host's device takes no more bytes (a wedged adapter).
  void StallAfter(const QByteArray& prefix) { stallAfter_ = prefix; }
  void Stall();

  // The command lines received (without their CR), "+++" for an escape, in order.
  const QList<QByteArray>& Commands() const { return commands_; }
  // When each command came, in ms since the modem was made.
  const QList<qint64>& Times() const { return times_; }
  qint64 Now() const { return clock_.elapsed(); }
  bool InDataMode() const { return dataMode_; }
  // What came in data mode.
  const QByteArray& Data() const { return data_; }
  void ClearData() { data_.clear(); }
  // Writes to the host as they stand (data, or "\r\nNO CARRIER\r\n").
  void Write(const QByteArray& bytes);
  // The modem drops the carrier: back to command mode, NO CARRIER to the host.
  void DropCarrier();
  // Back to command mode without a word (the host sees the carrier only by DCD).
  void EndDataMode() { dataMode_ = false; }
  int Master() const { return master_; }

private:
  struct Rule {
    QByteArray prefix;
    QByteArray reply;
    int delayMs;
  };
  void Readable();
  void Command(const QByteArray& line);
  void Reply(const QByteArray& reply, int delayMs);

  int master_ = -1;
  int held_ = -1; // keeps the line's far end open while the host closes and reopens it
  QString path_;
  QSocketNotifier* notifier_;
  QList<Rule> rules_;
  QByteArray line_;
  QList<QByteArray> commands_;
  QList<qint64> times_;
  QByteArray data_;
  QByteArray plusses_;
  bool dataMode_ = false;
  bool mute_ = false;
  bool echo_ = false;
  bool ignoreEscape_ = false;
  bool dialUnanswered_ = false;
  int escapeDelayMs_ = 0;
  QByteArray stallAfter_;
  QElapsedTimer clock_;
};
