/*
 * Maps a ROM name to the sections the serial-port window shows, comparing the name against fixed
 * limit names in plain character order. Each step returns early, so a flag is only set when all
 * the flags before it are set.
 */
#include "programming/tables/rs232/Rs232FormVisibility.h"

Rs232FormVisibility Rs232FormVisibility::ForRom(const QString& romName) {
  const auto le = [&](const char* limit) { return QString::compare(romName, QLatin1String(limit)) <= 0; };
  Rs232FormVisibility v;
  if (le("2.22 Z")) return v;
  v.weightShown = true;
  if (le("2.23 Z")) return v;
  v.creditShown = true;
  // Only the exact name "2.24" stops here. Other names between "2.23 Z" and "3.02" also get
  // settlement copies.
  if (romName == u"2.24") return v;
  v.settlementShown = true;
  if (QString::compare(romName, QLatin1String("3.02")) < 0) return v;
  v.detailShown = true;
  return v;
}

namespace Rs232FormFields {
const QStringList& Credit() {
  static const QStringList fields{"CrdtCrdPort", "EnableCredit", "LogPort",    "PrntCustCpy",
                                  "RspTimOut",   "PrntItmsOnRcpt", "Restaurant", "StlmntCps", "PrntDtlAtBatch"};
  return fields;
}
} // namespace Rs232FormFields
