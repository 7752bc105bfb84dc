/*
 * Describes program 35's table to the framework: 7-byte records, 255 to a block, each with a row
 * number kept only in the table, a 3-byte BCD PLU code at byte 0, a signed 3-byte BCD stock count
 * at byte 3 and the out flag in bit 0 of byte 6.
 */
#include "programming/tables/tEcrPrgCrs3000SpItmStk.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000SpItmStk, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

const PrgTableDef& tEcrPrgCrs3000SpItmStk::Definition() const {
  // With initialRows at 0 a new table starts empty; the second index, on "PLU Code", lets rows be
  // reached by their code as well as by "Number".
  static const PrgTableDef def{
      .code = 35,
      .name = "Special Item Stock",
      .recordsPerBlock = 255,
      .initialRows = 0,
      .forms = {"TFrmEcrPrgMntGrd", "TFrmEcrPrgCrs3000SplItmStkFm", "TFrmEcrPrgCrs3000SpItmStkQr"},
      .numberField = "Number",
      .layout = EcrLayout{{7},
                          {Local("Number", TFieldType::Short), Bcd("PLU Code", TFieldType::Long, 0, 3),
                           SignedBcd("Stock", TFieldType::Long, 3, 3), Flag("Out", 6, 0)}},
      .indexes = {PrgTableIndexes::Primary("Number"), {QStringLiteral("PLU Code"), {QStringLiteral("PLU Code")}}},
  };
  return def;
}
