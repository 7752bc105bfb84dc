#pragma once
// The sub groups as the user edits them: the groups head's own table and record under a
// program that is offered for editing only (the head sends and receives them).
#include "programming/tables/groups/tEcrPrgCrs3000Groups.h"

class tEcrPrgCrs3000SubGrp : public tEcrPrgCrs3000Groups {
  TB_OBJECT(tEcrPrgCrs3000SubGrp)

public:
  explicit tEcrPrgCrs3000SubGrp(TBlank blank) : tEcrPrgCrs3000Groups(blank) {}
  const PrgTableDef& Definition() const override;
};
