/*
 * Describes program 32's table: fifty 11-byte records in one block, each an 8-character descriptor
 * at byte 0 and a signed 3-byte BCD weight at byte 8 held as a Number, with the row number kept
 * only in the table.
 */
#include "programming/tables/tEcrPrgCrs3000TareTable.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000TareTable, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

const PrgTableDef& tEcrPrgCrs3000TareTable::Definition() const {
  // recordsPerBlock, initialRows and heldRecords are all 50, so one block carries the whole table
  // and a new table already has every row.
  static const PrgTableDef def{
      .code = 32,
      .name = "Tare Table",
      .tableName = "EcrPrgCrs3000TareTable",
      .recordsPerBlock = 50,
      .initialRows = 50,
      .heldRecords = 50,
      .forms = {"TFrmEcrPrgMntGrd", "TFrmEcrPrgCrs3000TareTbl", "TFrmEcrPrgCrs3000TareTblQr"},
      .numberField = "Number",
      .layout = EcrLayout{{11},
                          {Local("Number", TFieldType::Short), Text("Descriptor", 0, 8),
                           SignedBcd("Weight", TFieldType::Number, 8, 3)}},
      .indexes = {PrgTableIndexes::Primary("Number")},
  };
  return def;
}
