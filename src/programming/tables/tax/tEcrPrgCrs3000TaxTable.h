#pragma once
// Register program 15, the four tax tables: one row a table ("Number" 1 to 4, the
// record's place in the block), its type, the percentage values, the break-table values
// and the break list (TaxBreaks). The register keeps exactly four tables, sent in one
// block at their numbers' places.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000TaxTable : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000TaxTable)

public:
  explicit tEcrPrgCrs3000TaxTable(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
  // The breaks and "Flag" as the send holds them (TaxBreaks).
  QList<PrgRangeRule> FieldRules() const override;
  // The amounts typed up to 99.99, the rate up to 99.999; the register's fields hold
  // 999.99 and 99.999, which a receive and an import keep.
  QList<PrgRangeRule> TypingRules() const override;
  void DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) override;
  void EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) override;

  // "Break 01" to "Break 72".
  static QString BreakField(int number);
};
