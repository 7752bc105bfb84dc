#pragma once
// The 99 report descriptors (12 characters), block 2 of the messages: the captions the
// register prints on its report lines and the report windows show.
#include "programming/tables/messages/tEcrPrgCrs3000MsgPart.h"

class tEcrPrgCrs3000RptDesc : public tEcrPrgCrs3000MsgPart {
  TB_OBJECT(tEcrPrgCrs3000RptDesc)

public:
  explicit tEcrPrgCrs3000RptDesc(TBlank blank) : tEcrPrgCrs3000MsgPart(blank) {}
  const PrgTableDef& Definition() const override;
};

// The same table in the chain of a 2.21 register.
class tEcrPrgCrs3000RptDesc221 : public tEcrPrgCrs3000RptDesc {
  TB_OBJECT(tEcrPrgCrs3000RptDesc221)

public:
  explicit tEcrPrgCrs3000RptDesc221(TBlank blank) : tEcrPrgCrs3000RptDesc(blank) {}
  const PrgTableDef& Definition() const override;
};
