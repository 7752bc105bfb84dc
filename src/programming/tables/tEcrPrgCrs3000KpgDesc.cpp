#include "programming/tables/tEcrPrgCrs3000KpgDesc.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000KpgDesc, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

// The register's own text codec, as in every other descriptor list: blank-padded, so a
// short name comes back with its blanks.
const PrgTableDef& tEcrPrgCrs3000KpgDesc::Definition() const {
  static const PrgTableDef def{
      .code = 65,
      .name = "KPG Descriptors",
      .recordsPerBlock = 99,
      .initialRows = 0,
      .forms = {"TFrmEcrPrgMntGrd", nullptr, "TFrmEcrPrgCrs3000KPGDescQr"},
      .numberField = "Number",
      .layout = EcrLayout{{12}, {Local("Number", TFieldType::Short), Text("Description", 0, 12)}},
      .indexes = {PrgTableIndexes::Primary("Number")},
  };
  return def;
}
