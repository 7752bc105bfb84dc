/*
 * Defines program 64 for maintenance only. Each 255-byte record, seven to a block, is marked
 * unused, so nothing is coded, and the local table keeps the picture in a "Logo" blob field.
 */
#include "programming/tables/tEcrPrgCrs3000Logo.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000Logo, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

const PrgTableDef& tEcrPrgCrs3000Logo::Definition() const {
  static const PrgTableDef def{
      .code = 64,
      .name = "Logo",
      .caps = {tEcrPrgCaps::EcrPrgMaint},
      .tableName = "EcrPrgCrs3000Logo",
      .recordsPerBlock = 7,
      .initialRows = 0,
      .layout = EcrLayout{{255}, {Unused(0, 255), Local("Logo", TFieldType::Blob)}},
  };
  return def;
}
