#pragma once
// Register program 49, the drawer assignments: a list of drawer numbers of two digits.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000DrwrAssign : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000DrwrAssign)

public:
  explicit tEcrPrgCrs3000DrwrAssign(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
};
