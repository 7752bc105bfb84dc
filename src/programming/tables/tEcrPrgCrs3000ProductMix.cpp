#include "programming/tables/tEcrPrgCrs3000ProductMix.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000ProductMix, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

// The piece count has five digits, more than a short field holds: it is kept in a long
// one, so that every count the register sends is received.
const PrgTableDef& tEcrPrgCrs3000ProductMix::Definition() const {
  static const PrgTableDef def{
      .code = 18,
      .name = "Product Mix",
      .tableName = "EcrPrgCrs3000ProductMix",
      .recordsPerBlock = 99,
      .initialRows = 0,
      .forms = {"TFrmEcrPrgMntGrd", "TFrmEcrPrgCrs3000ProductMixFm", "TFrmEcrPrgCrs3000ProductMixQr"},
      .numberField = "Number",
      .layout = EcrLayout{{19},
                          {Local("Number", TFieldType::Short), Text("Descriptor", 0, 12),
                           SignedBcd("Piece Count/Unit", TFieldType::Long, 12, 3), Text("Unit Descriptor", 15, 4)}},
      .indexes = {PrgTableIndexes::Primary("Number")},
  };
  return def;
}
