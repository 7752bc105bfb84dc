/*
 * Defines program 49 as one-byte records, 255 to a block, each holding a drawer number in two BCD
 * digits. "Number" has no byte in the record; it only numbers and keys the rows.
 */
#include "programming/tables/tEcrPrgCrs3000DrwrAssign.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000DrwrAssign, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

const PrgTableDef& tEcrPrgCrs3000DrwrAssign::Definition() const {
  static const PrgTableDef def{
      .code = 49,
      .name = "Drawer Assignments",
      .recordsPerBlock = 255,
      .initialRows = 0,
      .forms = {"TFrmEcrPrgMntGrd", nullptr, "TFrmEcrPrgCrs3000DrwAsnQr"},
      .numberField = "Number",
      .layout = EcrLayout{{1}, {Local("Number", TFieldType::Short), Bcd("Drawer", TFieldType::Short, 0, 1)}},
      .indexes = {PrgTableIndexes::Primary("Number")},
  };
  return def;
}
