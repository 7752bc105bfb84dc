#pragma once
// Register program 65, the KPG descriptors: a list of 12-character names, 99 a block.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000KpgDesc : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000KpgDesc)

public:
  explicit tEcrPrgCrs3000KpgDesc(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
};
