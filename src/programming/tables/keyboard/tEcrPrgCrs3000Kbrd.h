#pragma once
// Register program 2, "Keyboard", as the ROM versions from 2.21 on list it: the keyboard
// table (tEcrPrgCrs3000KbdTable) with captions of 12 points in a new table and of 8
// points after a receive.
#include "programming/tables/keyboard/tEcrPrgCrs3000KbdTable.h"

class tEcrPrgCrs3000Kbrd : public tEcrPrgCrs3000KbdTable {
  TB_OBJECT(tEcrPrgCrs3000Kbrd)

public:
  explicit tEcrPrgCrs3000Kbrd(TBlank blank) : tEcrPrgCrs3000KbdTable(blank) {}
  const PrgTableDef& Definition() const override;
  FontSizes KeyFontSizes() const override { return {12, 8}; }
};
