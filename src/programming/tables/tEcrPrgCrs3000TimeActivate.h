#pragma once
// Register program 30: fifteen time activations, each a function key's code with the days
// of the week and the window of the day in which the key works. Either end of the window
// may be disabled; the register keeps a disabled end as the time 99:99, and a received
// 99:99 reads back as a disabled end at midnight.
//
// A received end that is neither 99:99 nor a time of day (hours above 23, minutes above
// 59) fails the receive; the table then keeps the rows it had.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000TimeActivate : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000TimeActivate)

public:
  explicit tEcrPrgCrs3000TimeActivate(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;

  void DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) override;
  void EncodeRecord(TTable& table, TEcrBlock& buffer, int recordIndex, int& position) override;
};
