#pragma once
// Register program 64, the logo: only offered for maintenance, where it has no form
// ("Not Implemented"). Its 255-byte record is not coded, so it is never sent or received;
// its local table holds one picture field.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000Logo : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000Logo)

public:
  explicit tEcrPrgCrs3000Logo(TBlank blank) : tEcrPrgCrs3000Table(blank) {}
  const PrgTableDef& Definition() const override;
};
