#pragma once
// The eight logo lines the register prints before (preamble) and after (postamble) a
// receipt: one row of 24-character texts, the first record of block 1 of the messages.
#include "programming/tables/messages/tEcrPrgCrs3000MsgPart.h"

class tEcrPrgCrs3000LogoMsgs : public tEcrPrgCrs3000MsgPart {
  TB_OBJECT(tEcrPrgCrs3000LogoMsgs)

public:
  explicit tEcrPrgCrs3000LogoMsgs(TBlank blank) : tEcrPrgCrs3000MsgPart(blank) {}
  const PrgTableDef& Definition() const override;
};

// The same table in the chain of a 2.21 register.
class tEcrPrgCrs3000LogoMsgs221 : public tEcrPrgCrs3000LogoMsgs {
  TB_OBJECT(tEcrPrgCrs3000LogoMsgs221)

public:
  explicit tEcrPrgCrs3000LogoMsgs221(TBlank blank) : tEcrPrgCrs3000LogoMsgs(blank) {}
  const PrgTableDef& Definition() const override;
};
