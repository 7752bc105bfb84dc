#pragma once
// A table of the messages chain after its head. The chain is received as one: a failure
// anywhere leaves every table as it was. A table is replaced only by a transfer that
// carries every one of its slots: one that ends before its blocks, or part-way through
// them (a register that sent only the first blocks, a block shorter than the table's),
// holds too little of it, so the table keeps all its rows rather than lose those the
// transfer did not carry, and the file goes on down the chain. A block of the table's
// that is not a whole number of its records still refuses the receive.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000MsgPart : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000MsgPart)

public:
  explicit tEcrPrgCrs3000MsgPart(TBlank blank) : tEcrPrgCrs3000Table(blank) {}

  void ReadBlockFile(QFile& file) override;

private:
  bool FileCarriesAll(QFile& file);
};
