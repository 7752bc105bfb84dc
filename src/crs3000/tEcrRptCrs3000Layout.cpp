// A CRS 3000 report decoder written as a record layout: the table and the record decode
// that the base derives from the layout.
#include "crs3000/tEcrRptCrs3000.h"

#include "model/EcrLayout.h"
#include "platform/engine/TTable.h"

namespace {
const QString kPollId = QStringLiteral("Poll Id");
const QString kMemoryNumber = QStringLiteral("Memory Number");
} // namespace

// By default a layout report has no Memory Number column, and so no key index.
std::optional<TFieldType> tEcrRptCrs3000::RecordNumberType() const { return std::nullopt; }

QList<TFieldDef> tEcrRptCrs3000::LookUpFields() const { return {}; }
void tEcrRptCrs3000::FillLookUps(TTable&, int) {}

QStringList tEcrRptCrs3000::KeyFields() const {
  // The key is Poll Id plus Memory Number, and only for reports that number their records.
  if (!RecordNumberType()) return {};
  return {kPollId, kMemoryNumber};
}

int tEcrRptCrs3000::GetPrgRecSize() const {
  const EcrLayout* layout = RecordLayout();
  // The size follows the layout's current variant. A report without a layout keeps the parent's
  // size.
  return layout ? layout->RecordSize(LayoutVariant()) : tEcrCrsReport::GetPrgRecSize();
}

std::optional<TTableDef> tEcrRptCrs3000::DescribeTable() const {
  const EcrLayout* layout = RecordLayout();
  if (!layout) return tEcrCrsReport::DescribeTable();
  // Columns go in this order: Poll Id, Memory Number if any, lookup fields, then the layout's
  // fields. Subclasses that reorder or insert columns count on this order.
  TTableDef def{GetTableName(), {{kPollId, TFieldType::Long, 0}}, {}};
  if (const std::optional<TFieldType> numberType = RecordNumberType()) def.fields.append({kMemoryNumber, *numberType, 0});
  def.fields.append(LookUpFields());
  def.fields.append(layout->FieldDefs());
  // The index is added only when there are key fields.
  if (const QStringList keys = KeyFields(); !keys.isEmpty()) def.indexes.append({QString(), keys, true, true});
  return def;
}

void tEcrRptCrs3000::DefineTable(TTable& table) {
  const std::optional<TTableDef> def = DescribeTable();
  // The parent defines the table only when no layout description is given.
  if (!def) return tEcrCrsReport::DefineTable(table);
  table.FieldDefs() = def->fields;
  table.IndexDefs() = def->indexes;
}

tEcrRptCrs3000::LayoutFields tEcrRptCrs3000::LayoutFieldsOf(TTable& table) const {
  LayoutFields fields;
  fields.pollId = table.FieldByName(kPollId).Index();
  if (RecordNumberType()) fields.memoryNumber = table.FieldByName(kMemoryNumber).Index();
  // The layout's columns are matched to the table's fields and kept as field numbers, so the
  // decode needs no lookup by name.
  fields.columns = RecordLayout()->FieldNumbers(table);
  return fields;
}

void tEcrRptCrs3000::DecodeRecord(TTable& table, const TEcrBlock& buffer, int recordIndex, int& position) {
  const EcrLayout* layout = RecordLayout();
  if (!layout) return tEcrCrsReport::DecodeRecord(table, buffer, recordIndex, position);
  std::optional<LayoutFields> own;
  // Outside a block, field numbers are found again for each record. Inside a block, they are found
  // on the first record and kept in blockFields_ for the following records.
  const LayoutFields& fields = !inBlock_       ? own.emplace(LayoutFieldsOf(table))
                               : blockFields_ ? *blockFields_
                                              : blockFields_.emplace(LayoutFieldsOf(table));
  table.Fields(fields.pollId).SetAsInteger(PollId);
  const int number = RecordNumber(recordIndex);
  // The number is written only when LayoutFieldsOf found a Memory Number column.
  if (fields.memoryNumber >= 0) table.Fields(fields.memoryNumber).SetAsInteger(number);
  // Lookups run with the record number before the layout's columns are decoded.
  FillLookUps(table, number);
  layout->DecodeInto(table, fields.columns, *this, buffer, position, LayoutVariant());
  // Position moves past one record of the current variant, so the next call reads the next record.
  position += layout->RecordSize(LayoutVariant());
}
