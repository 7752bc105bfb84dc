#pragma once
// The price tables of register program 31: rows of eight price levels, the second link of
// the price schedule's chain (edited on their own, sent and received with the schedules).
// They fill the transfer from block 2 on, 60 to a block, each level as signed BCD of seven
// digits in hundredths; the records of block k are the tables 60 (k - 2) + 1 on.
//
// The table number is 32-bit: the blocks of a transfer number tables past what a 16-bit
// field holds.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000PriceTable : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000PriceTable)

public:
  explicit tEcrPrgCrs3000PriceTable(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;

  // No block at all while the register has no price schedules.
  void EncodeBlock(TEcrBlock& buffer, int& blockCount, int& blockLength, TTable& table) override;

  // "Price Level 1" to "Price Level 8".
  static QString LevelField(int level);
  static constexpr int LevelCount = 8;
};
