#pragma once
// Register program 35, the special item stock: the PLUs whose stock the register counts,
// with the count and an out-of-stock flag. The special-item-stock report finds an item's
// PLU code here by its "Number"; one PLU code may stand in several rows.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000SpItmStk : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000SpItmStk)

public:
  explicit tEcrPrgCrs3000SpItmStk(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
};
