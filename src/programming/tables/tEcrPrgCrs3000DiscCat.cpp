/*
 * Defines program 34 as twelve-byte records, 160 to a block, each holding only the text
 * "Description" at byte 0. "Number" has no place in the record: it numbers the rows and is their
 * primary key.
 */
#include "programming/tables/tEcrPrgCrs3000DiscCat.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000DiscCat, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

const PrgTableDef& tEcrPrgCrs3000DiscCat::Definition() const {
  static const PrgTableDef def{
      .code = 34,
      .name = "Discount Category",
      .tableName = "tEcrPrgCrs3000DiscCat",
      .recordsPerBlock = 160,
      .initialRows = 0,
      .forms = {"TFrmEcrPrgCrs3000DiscoCatFm", nullptr, "TFrmEcrPrgCrs3000DiscCatQr"},
      .numberField = "Number",
      .layout = EcrLayout{{12}, {Local("Number", TFieldType::Short), Text("Description", 0, 12)}},
      .indexes = {PrgTableIndexes::Primary("Number")},
  };
  return def;
}
