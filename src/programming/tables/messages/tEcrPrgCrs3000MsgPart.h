#pragma once
// A table of the messages chain after its head. The chain is received as one: a failure
// anywhere leaves every table as it was. A transfer that ends before this table's first
// block (a register that sent only the first blocks) holds nothing of it, so the table keeps
// its rows rather than being emptied, and the file goes on down the chain.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000MsgPart : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000MsgPart)

public:
  explicit tEcrPrgCrs3000MsgPart(TBlank blank) : tEcrPrgCrs3000Table(blank) {}

  void ReadBlockFile(QFile& file) override;

private:
  bool FileReaches(QFile& file) const;
};
