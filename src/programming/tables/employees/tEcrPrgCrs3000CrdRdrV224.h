#pragma once
// The card reader of ROMs 2.24 to 3.05: the 100-byte record followed by the 25 media-type
// entries (type, from and to range, length), 350 bytes, over the same table.
#include "programming/tables/employees/tEcrPrgCrs3000CrdRdr.h"

class tEcrPrgCrs3000CrdRdrV224 : public tEcrPrgCrs3000CrdRdr {
  TB_OBJECT(tEcrPrgCrs3000CrdRdrV224)

public:
  explicit tEcrPrgCrs3000CrdRdrV224(TBlank blank) : tEcrPrgCrs3000CrdRdr(blank) {}
  const PrgTableDef& Definition() const override;
};
