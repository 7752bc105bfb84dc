/*
 * Defines the local-only table of PLU sale lists: program code 0, maintenance capability only, one
 * record per block and no initial rows. Every column is local, so no record byte is coded from it.
 */
#include "programming/tables/plu/tEcrPrgCrs3000PLUSale.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000PLUSale, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

const PrgTableDef& tEcrPrgCrs3000PLUSale::Definition() const {
  // Rows are keyed by List Num. List Items is a blob whose inner layout this definition does not
  // fix.
  static const PrgTableDef def{
      .code = 0,
      .name = "PLU Sale",
      .caps = {tEcrPrgCaps::EcrPrgMaint},
      .recordsPerBlock = 1,
      .initialRows = 0,
      .forms = {"TFrmEcrPrgMntGrd", "TfrmEcrPrgCrs3000PLUSale", nullptr},
      .layout = EcrLayout{{0},
                          {Local("List Num", TFieldType::Long), Local("List Name", TFieldType::Alpha, kListNameLength),
                           Local("List Begin Date", TFieldType::DateTime), Local("List End Date", TFieldType::DateTime),
                           Local("List Items", TFieldType::Blob)}},
      .indexes = {PrgTableIndexes::Primary("List Num")},
  };
  return def;
}
