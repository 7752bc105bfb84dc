#pragma once
// The twelve month names: one row of 3-character texts at bytes 224-259 of block 1 of
// the messages.
#include "programming/tables/messages/tEcrPrgCrs3000MsgPart.h"

class tEcrPrgCrs3000MnthDesc : public tEcrPrgCrs3000MsgPart {
  TB_OBJECT(tEcrPrgCrs3000MnthDesc)

public:
  explicit tEcrPrgCrs3000MnthDesc(TBlank blank) : tEcrPrgCrs3000MsgPart(blank) {}
  const PrgTableDef& Definition() const override;
};

// The same table in the chain of a 2.21 register.
class tEcrPrgCrs3000MnthDesc221 : public tEcrPrgCrs3000MnthDesc {
  TB_OBJECT(tEcrPrgCrs3000MnthDesc221)

public:
  explicit tEcrPrgCrs3000MnthDesc221(TBlank blank) : tEcrPrgCrs3000MnthDesc(blank) {}
  const PrgTableDef& Definition() const override;
};
