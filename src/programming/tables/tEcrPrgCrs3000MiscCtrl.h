#pragma once
// The miscellaneous control part of the system options record: 150 bytes at
// offset 63, the last part of the chain; its block goes out with 5 as the
// record count. Three of its flags exist only on the 3.02 and 3.03 registers:
// under any other register driver the base part sends their bits clear and
// receives them as false. The 304 part always carries them, and one flag more.
#include "programming/tables/tEcrPrgCrs3000SystemOptions.h"

class tEcrPrgCrs3000MiscCtrl : public tEcrPrgCrs3000SystemOptions {
  TB_OBJECT(tEcrPrgCrs3000MiscCtrl)

public:
  explicit tEcrPrgCrs3000MiscCtrl(TBlank blank) : tEcrPrgCrs3000SystemOptions(blank) {}
  const PrgTableDef& Definition() const override;
  // 0: the owner's record carries the three flags; 1: it does not.
  int LayoutVariant() const override;
};

class tEcrPrgCrs3000MiscCtrl304 : public tEcrPrgCrs3000MiscCtrl {
  TB_OBJECT(tEcrPrgCrs3000MiscCtrl304)

public:
  explicit tEcrPrgCrs3000MiscCtrl304(TBlank blank) : tEcrPrgCrs3000MiscCtrl(blank) {}
  const PrgTableDef& Definition() const override;
  int LayoutVariant() const override { return 0; }
};
