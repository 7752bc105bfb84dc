#pragma once
// Register program 28, the condiment chains: each chain names 16 condiment tables, in
// slots "Table 01" to "Table 16"; a chain's number is its place in the program.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000CondChains : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000CondChains)

public:
  explicit tEcrPrgCrs3000CondChains(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
};
