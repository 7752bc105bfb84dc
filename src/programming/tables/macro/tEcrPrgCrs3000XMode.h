#pragma once
// Register program 48: the register's X mode settings, one six-byte record of unsigned
// packed BCD (keyboard level, date order, the four-digit system password, price level,
// day shift). The register wants 5 in the record-count byte of its one block.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000XMode : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000XMode)

public:
  explicit tEcrPrgCrs3000XMode(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
};
