#pragma once
// The four tax descriptors: one row of 8-character texts at bytes 192-223 of block 1 of
// the messages.
#include "programming/tables/messages/tEcrPrgCrs3000MsgPart.h"

class tEcrPrgCrs3000TaxDesc : public tEcrPrgCrs3000MsgPart {
  TB_OBJECT(tEcrPrgCrs3000TaxDesc)

public:
  explicit tEcrPrgCrs3000TaxDesc(TBlank blank) : tEcrPrgCrs3000MsgPart(blank) {}
  const PrgTableDef& Definition() const override;
};

// The same table in the chain of a 2.21 register.
class tEcrPrgCrs3000TaxDesc221 : public tEcrPrgCrs3000TaxDesc {
  TB_OBJECT(tEcrPrgCrs3000TaxDesc221)

public:
  explicit tEcrPrgCrs3000TaxDesc221(TBlank blank) : tEcrPrgCrs3000TaxDesc(blank) {}
  const PrgTableDef& Definition() const override;
};
