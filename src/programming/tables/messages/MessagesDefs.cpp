/*
 * Builds the definitions the messages tables share. Member fills a definition from a table's slots
 * with code 0 and the maintenance cap alone. List adds the record number and its primary index.
 * ListLayout and TextRun build the columns that these pass in.
 */
#include "programming/tables/messages/MessagesDefs.h"

#include "programming/framework/PrgTableColumns.h"

#include <deque>

PrgTableDef MessagesDefs::Member(const char* name, const char* table, const Slots& slots, PrgTableForms forms,
                                 const char* next, EcrLayout layout) {
  // Both the initial rows and the fixed slots come from slots.rows, so a new table is created with
  // one row for each slot the register keeps.
  return PrgTableDef{
      .code = 0,
      .name = name,
      .caps = {tEcrPrgCaps::EcrPrgMaint},
      .tableName = table,
      .recordsPerBlock = slots.recordsPerBlock,
      .firstBlock = slots.firstBlock,
      .lastBlock = slots.lastBlock,
      .blockOffset = slots.offset,
      .restSize = slots.restSize,
      .initialRows = slots.rows,
      .forms = forms,
      .nextClass = next,
      .fixedSlots = true,
      .slots = slots.rows,
      .layout = std::move(layout),
  };
}

PrgTableDef MessagesDefs::List(const char* name, const char* table, const Slots& slots, const char* listing,
                               const char* next, EcrLayout layout) {
  PrgTableDef def = Member(name, table, slots, {"TFrmEcrPrgMntGrd", nullptr, listing}, next, std::move(layout));
  // The number is the record's place in the list and serves as the primary key.
  def.numberField = "Number";
  def.indexes = {PrgTableIndexes::Primary("Number")};
  return def;
}

EcrLayout MessagesDefs::ListLayout(int recordSize, EcrColumn descriptor) {
  // Number is a local column. The descriptor column is handed in and takes the record's bytes.
  return EcrLayout{{recordSize}, {PrgTableColumns::Local("Number", TFieldType::Short), std::move(descriptor)}};
}

std::vector<EcrColumn> MessagesDefs::TextRun(const char* prefix, int count, int digits, int width) {
  // The columns hold their names by pointer, and the definitions live as long as the program.
  static std::deque<QByteArray> names;
  std::vector<EcrColumn> columns;
  for (int n = 1; n <= count; ++n) {
    // A deque keeps its earlier elements in place as it grows, so the pointers taken from them
    // stay valid. For example, prefix "Month ", n 3 and digits 2 give "Month 03" at offset width *
    // 2.
    names.push_back(QByteArray(prefix) + QByteArray::number(n).rightJustified(digits, '0'));
    columns.push_back(PrgTableColumns::Text(names.back().constData(), width * (n - 1), width));
  }
  return columns;
}
