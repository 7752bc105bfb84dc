/*
 * Builds the paths of each port's log and trace files, and of the modems' history file, in the
 * "Log" folder under the path of the data alias. The folder is checked through KeptFolder before a
 * file is handed out: UseDiagnosticFiles makes it when missing, while TapiHistoryFile leaves it
 * alone.
 */
#include "comm/session/PortDiagnosticFiles.h"

#include "comm/link/TSclCustomComPort.h"
#include "comm/session/DirectPortName.h"
#include "platform/engine/TSession.h"
#include "platform/sys/KeptFolder.h"
#include "store/settings/SettingsFile.h"

#include <QDir>

namespace {
// A direct port with a number is named "COM<n>", so "Direct to COM12" gives "COM12". Any other
// name is trimmed, and each character other than a letter, a digit, '-' or '_' becomes '_': "My
// Modem 2" gives "My_Modem_2".
QString PortStem(const QString& portName) {
  try {
    if (const std::optional<int> number = DirectComNumber(portName)) return QStringLiteral("COM%1").arg(*number);
  } catch (const std::exception&) {
    // A direct port without a number never opens; its name still names its files.
  }
  QString stem = portName.trimmed();
  for (QChar& c : stem)
    if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_')) c = QLatin1Char('_');
  return stem;
}

const QString kLogFolder = QStringLiteral("Log");

QString LogDataFolder() { return TSession::Default().AliasPath(GetDataAlias()); }

QString LogFolder() { return QDir(LogDataFolder()).filePath(kLogFolder); }

// Made when missing; another account's link at its name leads the files nowhere else.
bool LogFolderReady(KeptFolder::Missing missing) { return KeptFolder::Ready(LogDataFolder(), kLogFolder, missing); }
} // namespace

PortDiagnosticFiles DiagnosticFilesOf(const QString& portName) {
  const QDir folder(LogFolder());
  const QString stem = QStringLiteral("SCOMM-") + PortStem(portName);
  return {folder.filePath(stem + QStringLiteral(".LOG")), folder.filePath(stem + QStringLiteral(".TRC"))};
}

QString TapiHistoryFile() {
  // Asking for the history file never makes the folder; when the folder is missing or may not be
  // used, the path is empty.
  if (!LogFolderReady(KeptFolder::Missing::Leave)) return QString();
  return QDir(LogFolder()).filePath(QStringLiteral("SCOMMTAPI.HIS"));
}

void UseDiagnosticFiles(TSclCustomComPort& port, const QString& portName) {
  const PortDiagnosticFiles files = DiagnosticFilesOf(portName);
  // Where the folder cannot be used, both names are empty, so the port keeps no files.
  const bool kept = LogFolderReady(KeptFolder::Missing::Make);
  port.SetLogName(kept ? files.log : QString());
  port.SetTraceName(kept ? files.trace : QString());
}
