#pragma once
// A 3.02 register's driver with its keyboard, PLU and look-up programs, for the tests of
// the key list and of a level's cells; and the keys of a new keyboard table.
#include "TablesFixture.h"

#include "model/tEcr.h"
#include "programming/tables/keyboard/tEcrPrgCrs3000KbdTable.h"

class KeyboardFixture : public TablesFixture {
protected:
  explicit KeyboardFixture(const char* romClass = "tEcrCrs3000V0302");

  tEcrPrgCrs3000KbdTable& Keyboard() const;
  tEcrPrg& Plu() const { return Program("tEcrPrgCrs3000PLU"); }
  tEcrPrg& Lkup() const { return Program("tEcrPrgCrs3000Lkup"); }
  tEcrPrg& Program(const char* cls) const;
  // Sets fields of the keyboard's row of the level and key.
  void SetKey(int level, int key, const QVariantMap& values);
  static QVariantMap Row(const QList<QVariantMap>& rows, int level, int key);
  // The PLU (memory number, code, descriptor or null) and the look-up (code, descriptor or
  // null) tables of the tests.
  void StorePlus(const QList<std::tuple<int, int, const char*>>& plus);
  void StoreLookups(const QList<std::pair<int, const char*>>& lookups);

  std::unique_ptr<tEcr> driver;
};
