#pragma once
// Register program 32, the register's 50 tare weights with an 8-character name each.
// The register keeps whole weights: a weight is sent rounded half to even.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000TareTable : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000TareTable)

public:
  explicit tEcrPrgCrs3000TareTable(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
};
