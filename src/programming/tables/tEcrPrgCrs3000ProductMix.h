#pragma once
// Register program 18, the product-mix groups: a 12-character name, the pieces a unit
// holds and a 4-character unit name a group. The product-mix and product-projection
// reports take their group names from this table by "Number".
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000ProductMix : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000ProductMix)

public:
  explicit tEcrPrgCrs3000ProductMix(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
};
