#pragma once
// The program table of the program-table benchmark: 40-byte records written as a record
// layout (a text, money, counts, flags, a plain byte and reserved bytes), 100 records a
// block, "Number" the row's place in the transfer.
#include "crs3000/tEcrPrgCrs3000.h"

class tBenchTablePrg : public tEcrPrgCrs3000 {
  TB_OBJECT(tBenchTablePrg)

public:
  static constexpr int kRecordSize = 40;
  static constexpr int kPerBlock = 100;

  explicit tBenchTablePrg(TBlank blank) : tEcrPrgCrs3000(blank) {}
  int GetPrgRecSize() const override { return kRecordSize; }
  int GetMaxRecsInBlk() const override { return kPerBlock; }
  int GetInitRecs() const override { return 0; }
  QString GetPrgName() const override { return QStringLiteral("Bench Table"); }
  const EcrLayout* RecordLayout() const override;
  std::optional<TTableDef> DescribeTable() const override;
  void DefineTable(TTable& table) override;
  void DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) override;
};
