#pragma once
// The twelve approval messages (35 characters), block 6 of the messages (block 5 and the
// end of the chain on a 2.21 register).
#include "programming/tables/messages/tEcrPrgCrs3000MsgPart.h"

class tEcrPrgCrs3000AprvlMsg : public tEcrPrgCrs3000MsgPart {
  TB_OBJECT(tEcrPrgCrs3000AprvlMsg)

public:
  explicit tEcrPrgCrs3000AprvlMsg(TBlank blank) : tEcrPrgCrs3000MsgPart(blank) {}
  const PrgTableDef& Definition() const override;
};

// The same table in the chain of a 2.21 register.
class tEcrPrgCrs3000AprvlMsg221 : public tEcrPrgCrs3000AprvlMsg {
  TB_OBJECT(tEcrPrgCrs3000AprvlMsg221)

public:
  explicit tEcrPrgCrs3000AprvlMsg221(TBlank blank) : tEcrPrgCrs3000AprvlMsg(blank) {}
  const PrgTableDef& Definition() const override;
};
