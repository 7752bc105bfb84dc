#pragma once
// Register program 34, the discount categories: a list of 12-character names.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000DiscCat : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000DiscCat)

public:
  explicit tEcrPrgCrs3000DiscCat(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
};
