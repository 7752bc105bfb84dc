#pragma once
// Register program 1, the register's system options: one record (213 bytes, 63
// on the 2.21 family) kept in five tables of one row, chained head first: the
// head (this unit), transaction control, print control, tax control and
// miscellaneous control. Only the head is sent and received; each part writes
// its bytes into the head's block at its offset and decodes them from the same
// received block. The families (base, 221, 304, 402) differ in their record
// sizes, layouts, table names and next classes, all data.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000SystemOptions : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000SystemOptions)

public:
  explicit tEcrPrgCrs3000SystemOptions(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
  // A flag that the part's record does not carry under this class or owner
  // reads as false, never as an empty field.
  void DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) override;
  // A lane's tracking method typed is 1 or 2 (0 in a new table: none chosen); a register's
  // own value beyond is kept.
  QList<PrgRangeRule> TypingRules() const override;

protected:
  // The class name of the register driver that owns this program ("" without
  // one).
  QString OwnerClassName() const;
};

class tEcrPrgCrs3000SystemOptions221 : public tEcrPrgCrs3000SystemOptions {
  TB_OBJECT(tEcrPrgCrs3000SystemOptions221)

public:
  explicit tEcrPrgCrs3000SystemOptions221(TBlank blank) : tEcrPrgCrs3000SystemOptions(blank) {}
  const PrgTableDef& Definition() const override;
};

class tEcrPrgCrs3000SystemOptions304 : public tEcrPrgCrs3000SystemOptions {
  TB_OBJECT(tEcrPrgCrs3000SystemOptions304)

public:
  explicit tEcrPrgCrs3000SystemOptions304(TBlank blank) : tEcrPrgCrs3000SystemOptions(blank) {}
  const PrgTableDef& Definition() const override;
};

// Two more drawer flags, in a table of its own.
class tEcrPrgCrs3000SystemOptions402 : public tEcrPrgCrs3000SystemOptions {
  TB_OBJECT(tEcrPrgCrs3000SystemOptions402)

public:
  explicit tEcrPrgCrs3000SystemOptions402(TBlank blank) : tEcrPrgCrs3000SystemOptions(blank) {}
  const PrgTableDef& Definition() const override;
};
