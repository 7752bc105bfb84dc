/*
 * Describes the benchmark's program table to the table engine. RecordLayout gives the byte layout
 * of each 40-byte record. DescribeTable puts an integer "Number" field, with an index on it, ahead
 * of the layout's fields. DefineTable copies that definition into a table. DecodeRecord sets
 * "Number" and then lets the base class decode the rest of the record.
 */
#include "tBenchTablePrg.h"

#include "model/EcrLayout.h"
#include "platform/engine/TTable.h"

TB_DEFINE_CLASS(tBenchTablePrg, tEcrPrgCrs3000)

const EcrLayout* tBenchTablePrg::RecordLayout() const {
  // The three flags all read byte 34 and differ only in their last value (0, 1, 2). The unnamed
  // reserved entry covers bytes 36 to 39, so the layout fills all kRecordSize bytes.
  static const EcrLayout layout(
      {kRecordSize},
      {
          {"Descriptor", TFieldType::Alpha, 20, EcrCoding::Text, {{0, 20}}},
          {"Price", TFieldType::Money, 0, EcrCoding::SignedBcd, {{20, 4}}, 100},
          {"Count", TFieldType::Long, 0, EcrCoding::Bcd, {{24, 3}}},
          {"Cost", TFieldType::Money, 0, EcrCoding::SignedBcd, {{27, 4}}, 100},
          {"Code", TFieldType::Long, 0, EcrCoding::Bcd, {{31, 3}}},
          {"Active", TFieldType::Logical, 0, EcrCoding::Bit, {{34, 1}}, 1, 0},
          {"Taxable", TFieldType::Logical, 0, EcrCoding::Bit, {{34, 1}}, 1, 1},
          {"Scale", TFieldType::Logical, 0, EcrCoding::Bit, {{34, 1}}, 1, 2},
          {"Group", TFieldType::Short, 0, EcrCoding::Byte, {{35, 1}}},
          {nullptr, TFieldType::Long, 0, EcrCoding::Reserved, {{36, 4}}},
      });
  return &layout;
}

std::optional<TTableDef> tBenchTablePrg::DescribeTable() const {
  TTableDef def{LocalTableName(), {{QStringLiteral("Number"), TFieldType::Long}}, {{QString(), {QStringLiteral("Number")}, true, true}}};
  def.fields += RecordLayout()->FieldDefs();
  return def;
}

void tBenchTablePrg::DefineTable(TTable& table) {
  // Dereferencing is sound here because DescribeTable in this class always returns a value.
  const TTableDef def = *DescribeTable();
  table.FieldDefs() = def.fields;
  table.IndexDefs() = def.indexes;
}

void tBenchTablePrg::DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) {
  // Numbers rows from 1 across blocks: with BlkCount - GetFirstBlk() equal to 2 and recordIndex 5,
  // Number is 2 * 100 + 5 + 1 = 206.
  table.FieldByName(QStringLiteral("Number")).SetAsInteger((BlkCount - GetFirstBlk()) * kPerBlock + recordIndex + 1);
  tEcrPrgCrs3000::DecodeRecord(table, buffer, recordIndex, position);
}
