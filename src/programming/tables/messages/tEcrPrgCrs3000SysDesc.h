#pragma once
// The sixty system descriptors: one row of 8-character texts closing block 1 of the
// messages (bytes 260-739). The block goes out with the record count 1, whatever the
// tables before it wrote.
#include "programming/tables/messages/tEcrPrgCrs3000MsgPart.h"

class tEcrPrgCrs3000SysDesc : public tEcrPrgCrs3000MsgPart {
  TB_OBJECT(tEcrPrgCrs3000SysDesc)

public:
  explicit tEcrPrgCrs3000SysDesc(TBlank blank) : tEcrPrgCrs3000MsgPart(blank) {}
  const PrgTableDef& Definition() const override;
};

// The same table in the chain of a 2.21 register.
class tEcrPrgCrs3000SysDesc221 : public tEcrPrgCrs3000SysDesc {
  TB_OBJECT(tEcrPrgCrs3000SysDesc221)

public:
  explicit tEcrPrgCrs3000SysDesc221(TBlank blank) : tEcrPrgCrs3000SysDesc(blank) {}
  const PrgTableDef& Definition() const override;
};
