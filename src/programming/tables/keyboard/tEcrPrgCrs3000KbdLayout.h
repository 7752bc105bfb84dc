#pragma once
// Register program 2 under the name "Keyboard Layout": the keyboard table
// (tEcrPrgCrs3000KbdTable) in a local table of its own, with captions of 10 points in a
// new table and after a receive. No ROM version lists it; a driver stored with it reads
// back with it.
#include "programming/tables/keyboard/tEcrPrgCrs3000KbdTable.h"

class tEcrPrgCrs3000KbdLayout : public tEcrPrgCrs3000KbdTable {
  TB_OBJECT(tEcrPrgCrs3000KbdLayout)

public:
  explicit tEcrPrgCrs3000KbdLayout(TBlank blank) : tEcrPrgCrs3000KbdTable(blank) {}
  const PrgTableDef& Definition() const override;
  FontSizes KeyFontSizes() const override { return {10, 10}; }
};
