/*
 * Defines register program 48 as a single held row in a six-byte block. Each setting is a BCD
 * column at offsets 0, 1, 2-3, 4 and 5, and the record-count byte is set to 5.
 */
#include "programming/tables/macro/tEcrPrgCrs3000XMode.h"

#include "crs3000/Crs3000ClassDef.h"
#include "programming/framework/PrgTableColumns.h"

TB_DEFINE_CRS3000_PRG_CLASS(tEcrPrgCrs3000XMode, tEcrPrgCrs3000Table)

using namespace PrgTableColumns;

const PrgTableDef& tEcrPrgCrs3000XMode::Definition() const {
  static const PrgTableDef def{
      .code = 48,
      .name = "X Mode",
      .tableName = "EcrPrgCrs3000XMode",
      .initialRows = 1,
      .heldRecords = 1,
      .forms = {"TFmEcrPrgCrs3000XMode", nullptr, nullptr},
      .countByte = 5,
      .layout = EcrLayout{{6},
                          {Bcd("Keyboard Level", TFieldType::Short, 0, 1), Bcd("Date Order", TFieldType::Short, 1, 1),
                           Bcd("System Password", TFieldType::Long, 2, 2), Bcd("Price Level", TFieldType::Short, 4, 1),
                           Bcd("Set Day Shift", TFieldType::Short, 5, 1)}},
  };
  return def;
}
