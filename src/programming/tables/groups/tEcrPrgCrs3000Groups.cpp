#include "programming/tables/groups/tEcrPrgCrs3000Groups.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000Groups, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

PrgTableDef tEcrPrgCrs3000Groups::SubGroups() {
  return {
      .code = 17,
      .name = "Groups",
      .caps = {tEcrPrgCaps::EcrPrgSend, tEcrPrgCaps::EcrPrgReceive},
      .tableName = "tEcrPrgCrs3000SubGrp",
      .recordsPerBlock = 99,
      .firstBlock = 1,
      .lastBlock = 1,
      .initialRows = 99,
      .heldRecords = 99,
      .nextClass = "tEcrPrgCrs3000MajGrp",
      .fixedSlots = true,
      .numberField = "Number",
      .layout = EcrLayout{{15},
                          {Local("Number", TFieldType::Short), Text("Descriptor", 0, 12),
                           Bcd("Major Group 1", TFieldType::Short, 12, 1), Bcd("Major Group 2", TFieldType::Short, 13, 1),
                           Bcd("Major Group 3", TFieldType::Short, 14, 1)}},
      .indexes = {PrgTableIndexes::Primary("Number")},
  };
}

const PrgTableDef& tEcrPrgCrs3000Groups::Definition() const {
  static const PrgTableDef def = SubGroups();
  return def;
}
