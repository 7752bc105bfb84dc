/*
 * Defines the keyboard program's class, whose table definition is built once from the shared
 * keyboard definition with a null second argument.
 */
#include "programming/tables/keyboard/tEcrPrgCrs3000Kbrd.h"

#include "crs3000/Crs3000ClassDef.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000Kbrd, tEcrPrgCrs3000KbdTable)

const PrgTableDef& tEcrPrgCrs3000Kbrd::Definition() const {
  static const PrgTableDef def = KeyboardDefinition("Keyboard", nullptr);
  return def;
}
