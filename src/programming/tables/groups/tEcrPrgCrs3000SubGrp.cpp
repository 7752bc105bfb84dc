/*
 * Builds the editing program's definition once from the head's SubGroups, changing only its name,
 * capabilities and windows, so its table and record stay identical to the head's.
 */
#include "programming/tables/groups/tEcrPrgCrs3000SubGrp.h"

#include "crs3000/Crs3000ClassDef.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000SubGrp, tEcrPrgCrs3000Groups)

const PrgTableDef& tEcrPrgCrs3000SubGrp::Definition() const {
  static const PrgTableDef def = [] {
    PrgTableDef d = SubGroups();
    d.name = "Sub Group";
    d.caps = {tEcrPrgCaps::EcrPrgMaint};
    d.forms = {"TFrmEcrPrgMntGrd", "TFrmEcrPrgCrs3000SubGrpFm", "TFrmEcrPrgCrs3000SubGrpQr"};
    return d;
  }();
  return def;
}
