#pragma once
// The 20 major groups of register program 17 (block 2 of the groups transfer): a name and
// the "Time Period Print" flag each. With the "Drommet" switch on, each major group also
// carries a local "Percent" that the register knows nothing of: the table is declared
// with the column (an existing table gains it, its rows kept), and a receive updates the
// row of each received number, or adds it, keeping every "Percent" and every row the
// register did not send. With the switch off a receive rebuilds the table from the block.
// The switch is read at each of these uses, never kept.
#include "programming/tables/groups/tEcrPrgCrs3000Groups.h"

class tEcrPrgCrs3000MajGrp : public tEcrPrgCrs3000Groups {
  TB_OBJECT(tEcrPrgCrs3000MajGrp)

public:
  explicit tEcrPrgCrs3000MajGrp(TBlank blank) : tEcrPrgCrs3000Groups(blank) {}
  const PrgTableDef& Definition() const override;

  // "Percent" after the record's fields with the switch on, and also with it off when the
  // stored table has it already (a table used in the percent mode stays usable).
  std::optional<TTableDef> DescribeTable() const override;
  // The declaration follows the switch.
  bool DeclarationVaries() const override { return true; }
  // "Percent" takes the two decimals its report prints ("7,25%").
  QHash<QString, int> TypedDecimals() const override;
  // The window with "Percent" and the tax rate with the switch on, the plain one without.
  QString GetDetailFormClass() const override;
  // With the switch on the receive starts from the table's rows.
  void BeginReceive(TTable& table, TTable& staged) override;
  // Each record updates the row of its number, or is added.
  void RowForRecord(TTable& table, int recordIndex) override;

protected:
  // The sub groups' block and its own.
  int TransferBlocks() override { return 2; }

private:
  bool StoredTableHasPercent() const;
};
