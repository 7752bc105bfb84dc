#include "programming/tables/keyboard/tEcrPrgCrs3000KbdLayout.h"

#include "model/EcrClassDef.h"

// Registered for streaming only: no ROM list names it.
TB_DEFINE_PRG_CLASS(tEcrPrgCrs3000KbdLayout, tEcrPrgCrs3000KbdTable)

const PrgTableDef& tEcrPrgCrs3000KbdLayout::Definition() const {
  static const PrgTableDef def = KeyboardDefinition("Keyboard Layout", nullptr);
  return def;
}
