#pragma once
// The polling, price and time-range programs as a 3.02 register driver holds them, with
// the register's memory allocation as a logon would set it.
#include "TablesFixture.h"

#include "crs3000/tEcrCrs3000.h"
#include "platform/sys/TDateTime.h"

class PricingFixture : public TablesFixture {
protected:
  PricingFixture();

  // Sets a count of the driver's sizes ("Time Period", "Price Schedule"), as a logon does.
  void SetSize(const char* field, int count);
  tEcrPrg& Prg(const char* className) const;
  // Sets fields of the row whose "Number" is given (or the first row: number 0).
  static void Set(tEcrPrg& prg, int number, const QVariantMap& values);
  // The send's file: its count and its blocks.
  QList<QByteArray> SendFile(tEcrPrg& prg, qint32* count);
  // A send that must be refused: true when it raised EEncodeAborted and left a file of
  // the count 0 without a block.
  bool SendRefused(tEcrPrg& prg);

  static QVariant At(int hours, int minutes, int seconds = 0) {
    return TDateTime::FromTime(QTime(hours, minutes, seconds)).Days();
  }
  static QVariant On(int year, int month, int day) { return TDateTime::FromDate(QDate(year, month, day)).Days(); }
  static QString HexOf(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ')); }

  std::unique_ptr<tEcr> driver;
};
