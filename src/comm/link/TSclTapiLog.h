#pragma once
// The telephony device's call log: each event of a call appends one line to the history
// file (made when missing): the date and time, " : " and the event's text. A relative
// file name lies in the serial library's file folder (SclFiles.h).
#include "comm/link/TSclBaseComponent.h"

#include <QPointer>
#include <QString>

class TSclCustomTapiDevice;

class TSclTapiLog : public TSclBaseComponent {
  Q_OBJECT
public:
  enum TTapiLogEvent {
    ltCallStart = 1,
    ltCallFinish,
    ltDialing,
    ltAccepting,
    ltAnswering,
    ltConnected,
    ltCancelled,
    ltDropped,
    ltBusy,
    ltDialFail,
    ltDigit,
    ltNotHungUp, // the modem was not seen to hang up: it is reset before its next call
  };

  explicit TSclTapiLog(QObject* owner = nullptr);

  QString TapiHistoryName() const { return historyName_; }
  void SetTapiHistoryName(const QString& name) { historyName_ = name; }
  TSclCustomTapiDevice* TapiDevice() const;
  void SetTapiDevice(TSclCustomTapiDevice* device);

  // The event's line: "call finished" is followed by an empty line, "dialing " by the
  // device's dial text. A file that cannot be written loses the line, never the call.
  virtual void UpdateLog(TTapiLogEvent event);
  // The same line in the history file named, for an event told after the log has gone.
  static void AppendLine(const QString& historyName, TTapiLogEvent event, const QString& dialText);
  // The event's text as the line holds it.
  static QString EventText(TTapiLogEvent event, const QString& dialText);

private:
  QString historyName_ = QStringLiteral("SCOMMTAPI.HIS");
  QPointer<TSclCustomTapiDevice> device_;
};
