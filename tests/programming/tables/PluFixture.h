#pragma once
// A machine's PLU programs as the PLU tests use them: a 3.02 driver (it holds the PLU,
// PLU Replace, PLU Sale and Lookups programs) owned by a machine, with tables under a
// Program ID of their own, and records written out byte by byte.
#include "TablesFixture.h"

#include "model/tMachine.h"

class PluFixture : public TablesFixture {
protected:
  PluFixture();
  // A machine name no test used before.
  static QString NextMachineId();
  // A second machine of its own with its own tables.
  static std::unique_ptr<tMachine> NewMachine(const QString& id, const char* romClass = "tEcrCrs3000V0302");

  tEcrPrg& Prg(const char* cls) const;
  tEcrPrg& Plu() const { return Prg("tEcrPrgCrs3000PLU"); }
  tEcrPrg& Replace() const { return Prg("tEcrPrgCrs3000PLUReplace"); }
  tEcrPrg& Lkup() const { return Prg("tEcrPrgCrs3000Lkup"); }
  tEcrPrg& Sale() const { return Prg("tEcrPrgCrs3000PLUSale"); }

  // A PLU row: its place, code and descriptor, every other field left empty.
  static QVariantMap PluRow(int memoryNumber, qint64 code, const char* descriptor = "ITEM");
  // A look-up row of type 0 with no choices.
  static QVariantMap LkupRow(int number, const char* descriptor = "LOOKUP");
  // A register PLU record: the code, "ITEM" and blanks, every other byte 0.
  static QByteArray PluRecord(qint64 code);
  // The codes (bytes 0-2 read as BCD) of the records of a sent block (after its 2 head bytes).
  static QList<qint64> Codes(const QByteArray& block);

  std::unique_ptr<tMachine> machine;
};
