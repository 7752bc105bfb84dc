#pragma once
// The groups chain under a register driver: the head, the sub-group editor and the major
// groups as the driver holds them, the "Drommet" switch (cleared again after each test),
// and records written out by hand.
#include "TablesFixture.h"

#include "model/tEcr.h"

class GroupsFixture : public TablesFixture {
protected:
  GroupsFixture();
  ~GroupsFixture() override;

  // A driver of the ROM class ("tEcrCrs3000V0302" holds the whole chain).
  void Use(const char* driverClass);
  tEcrPrg& Prg(const char* cls) const;
  tEcrPrg& Head() const { return Prg("tEcrPrgCrs3000Groups"); }
  tEcrPrg& SubGrp() const { return Prg("tEcrPrgCrs3000SubGrp"); }
  tEcrPrg& MajGrp() const { return Prg("tEcrPrgCrs3000MajGrp"); }
  tEcr& Driver() const { return *driver_; }

  static void Drommet(bool on);
  static void SetTax(const QString& text);

  // A sub-group record: the name padded to 12 with blanks, then the three group bytes.
  static QByteArray SubRecord(const char* name, const char* groups);
  // A major-group record: the name padded to 12, then the flag byte.
  static QByteArray MajRecord(const char* name, quint8 flags);
  // n records of zero bytes.
  static QByteArray Zeros(int records, int size) { return QByteArray(records * size, '\0'); }

  static QVariantMap Major(int number, const QString& name, bool print);
  // The rows' values of one field, in key order.
  static QVariantList Column(const QList<QVariantMap>& rows, const char* field);

private:
  std::unique_ptr<tEcr> driver_;
};
