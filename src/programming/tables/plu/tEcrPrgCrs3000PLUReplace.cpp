/*
 * Builds program 10 from the PLU definition. It sends under the Program ID of the machine's PLU
 * program and skips the due-replace check that the PLU send makes. The due mark is cleared only
 * after the base class's success step has run.
 */
#include "programming/tables/plu/tEcrPrgCrs3000PLUReplace.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgPluDescriptor.h"
#include "programming/tables/plu/PluReplaceState.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000PLUReplace, tEcrPrgCrs3000PLU)

const PrgTableDef& tEcrPrgCrs3000PLUReplace::Definition() const {
  // The definition is built once, as a copy of program 11's, with only the code, name and
  // capabilities changed, so records and layout stay the PLUs'.
  static const PrgTableDef def = [] {
    PrgTableDef replace = PluDefinition();
    replace.code = 10;
    replace.name = "PLU Replace";
    replace.caps = {tEcrPrgCaps::EcrPrgSend, tEcrPrgCaps::EcrPrgNotSendAll};
    return replace;
  }();
  return def;
}

QString tEcrPrgCrs3000PLUReplace::GetProgramID() const {
  // Outside a machine there is no PLU program to ask, so the replace's own ID is used.
  if (const tEcrPrg* plu = PluProgramOf(this)) return plu->GetProgramID();
  return tEcrPrgCrs3000PLU::GetProgramID();
}

// The replace is the send that clears a due replace; it never waits for one.
void tEcrPrgCrs3000PLUReplace::CheckReplace() {}

void tEcrPrgCrs3000PLUReplace::SendSucceeded() {
  tEcrPrgCrs3000PLU::SendSucceeded();
  // Runs after the base class's success step, so the clear follows it.
  PluReplaceState::Clear(*this);
}
