/*
 * Gives the card reader the 350-byte layout, with the media entries carried in the record.
 */
#include "programming/tables/employees/tEcrPrgCrs3000CrdRdrV224.h"

#include "crs3000/Crs3000ClassDef.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000CrdRdrV224, tEcrPrgCrs3000CrdRdr)

const PrgTableDef& tEcrPrgCrs3000CrdRdrV224::Definition() const {
  static const PrgTableDef def = MakeDefinition(true);
  return def;
}
