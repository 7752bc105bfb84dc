/*
 * Saves the communications retry settings. History.txt in the data alias's folder gets the three
 * texts as typed and three fixed lines, each in code page 1252 and ended by CR LF. ApplyCommSetup
 * then hands the numeric values to the queue.
 */
#include "app/setup/HistoryTxt.h"

#include "app/setup/Preferences.h"
#include "model/EInOutError.h"
#include "platform/sys/Cp1252.h"
#include "platform/sys/WholeFile.h"
#include "store/odb/StorageGlobals.h"
#include "store/settings/SettingsFile.h"

void WriteHistoryTxt(const QString& folder, const QString& initRetry, const QString& defRetry,
                     const QString& waitTime) {
  const QString path = folder + QStringLiteral("/History.txt");
  QByteArray bytes;
  for (const QString& line : {initRetry, defRetry, waitTime, QStringLiteral("100"), QStringLiteral("0"),
                              QStringLiteral("2")})
    bytes += Cp1252::Encode(line) + "\r\n";
  QString why;
  // A failed save throws before ApplyCommSetup reaches HandRetriesToQueue, so the queue never gets
  // values the file does not hold.
  if (!WholeFile::Save(path, bytes, &why)) throw EInOutError(QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + why);
}

void ApplyCommSetup(const QString& initRetry, const QString& defRetry, const QString& waitTime,
                    qint32 initValue, qint32 defValue, qint32 waitValue) {
  WriteHistoryTxt(GetAliasPath(GetDataAlias()), initRetry, defRetry, waitTime);
  HandRetriesToQueue(initValue, defValue, waitValue);
}
