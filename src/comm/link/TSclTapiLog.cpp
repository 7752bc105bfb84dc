/*
 * Turns call events into history lines with a timestamp. UpdateLog adds the linked device's dial
 * text and the log's file name, then AppendLine formats the line and appends it to the file.
 * AppendLine is static so that a line can still be written after the log object is gone.
 * SetTapiDevice mirrors the device's SetTapiLog, and the equality check in each setter stops the
 * two from calling each other in a loop.
 */
#include "comm/link/TSclTapiLog.h"

#include "comm/link/SclFiles.h"
#include "comm/link/TSclTapiDevice.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Cp1252.h"

TSclTapiLog::TSclTapiLog(QObject* owner) : TSclBaseComponent(owner) {}

TSclCustomTapiDevice* TSclTapiLog::TapiDevice() const { return device_; }

void TSclTapiLog::SetTapiDevice(TSclCustomTapiDevice* device) {
  if (device_ == device) return;
  device_ = device;
  if (device && device->TapiLog() != this) device->SetTapiLog(this);
}

QString TSclTapiLog::EventText(TTapiLogEvent event, const QString& dialText) {
  switch (event) {
  case ltCallStart:
    return QStringLiteral("call started");
  case ltCallFinish:
    return QStringLiteral("call finished");
  case ltDialing:
    return QStringLiteral("  dialing ") + dialText;
  case ltAccepting:
    return QStringLiteral("  accepting");
  case ltAnswering:
    return QStringLiteral("  answering");
  case ltConnected:
    return QStringLiteral("  connected");
  case ltCancelled:
    return QStringLiteral("  cancelled");
  case ltDropped:
    return QStringLiteral("  dropped");
  case ltBusy:
    return QStringLiteral("  busy");
  case ltDialFail:
    return QStringLiteral("  dial failed");
  case ltDigit:
    return QStringLiteral("  received digit");
  case ltNotHungUp:
    return QStringLiteral("  not hung up");
  }
  // A value outside the enum gives empty text.
  return QString();
}

void TSclTapiLog::UpdateLog(TTapiLogEvent event) {
  // Without a device, the dialing line ends right after "dialing ".
  AppendLine(historyName_, event, device_ ? device_->DialText() : QString());
}

void TSclTapiLog::AppendLine(const QString& historyName, TTapiLogEvent event, const QString& dialText) {
  // The time is written as month/day/year without leading zeros, on a 12-hour clock with AM or PM.
  const QString when = Clock::Current().Now().toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
  QString line = when + QStringLiteral(" : ") + EventText(event, dialText) + QStringLiteral("\r\n");
  // The extra empty line separates one call from the next.
  if (event == ltCallFinish) line += QStringLiteral("\r\n");
  WriteSclFile(historyName, true, Cp1252::Encode(line));
}
