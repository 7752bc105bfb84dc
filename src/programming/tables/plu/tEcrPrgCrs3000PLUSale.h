#pragma once
// The PLU sale lists: a local table only, never exchanged with the register. Each list
// has a name, a first and a last moment and its items ("List Items", see
// SaleListItems); while a list is active the PLU send carries its sale prices.
#include "programming/framework/tEcrPrgCrs3000Table.h"

class tEcrPrgCrs3000PLUSale : public tEcrPrgCrs3000Table {
  TB_OBJECT(tEcrPrgCrs3000PLUSale)

public:
  explicit tEcrPrgCrs3000PLUSale(TBlank blank) : tEcrPrgCrs3000Table(blank) {}

  // The characters "List Name" holds.
  static constexpr int kListNameLength = 20;

  const PrgTableDef& Definition() const override;
};
