// Whether a program's table still holds only the rows it was made with: not noted as
// received, imported or edited (OwnRowsNote), and its pre-fill, made again in a scratch
// table, compares equal with the table's rows.
#include "model/OwnRowsNote.h"
#include "model/TStagingArea.h"
#include "model/tEcrPrg.h"
#include "platform/engine/TField.h"
#include "platform/engine/TTable.h"
#include "platform/sys/ScopeGuard.h"

#include <algorithm>

namespace {
// A field's value as the register would get it: an empty field as its type's zero. A table
// set shared by registers of two ROM families is made by either, and one family's table may
// leave empty a field that the other's fills with its zero (a flag only the other carries).
QVariant AsSent(const TField& field) {
  switch (field.DataType()) {
  case TFieldType::Logical: return field.AsBoolean();
  case TFieldType::Short:
  case TFieldType::Long:
  case TFieldType::AutoInc: return field.AsInteger();
  case TFieldType::Money:
  case TFieldType::Number: return field.AsFloat();
  case TFieldType::Alpha:
  case TFieldType::Memo: return field.AsString();
  default: return field.Value();
  }
}

// The rows, each as its field values in order, sorted so that two tables holding the same
// rows in any order compare equal.
QList<QVariantList> SortedRows(TTable& table) {
  QList<QVariantList> rows;
  for (table.First(); !table.Eof(); table.Next()) {
    QVariantList row;
    for (int i = 0; i < table.FieldCount(); ++i) row << AsSent(table.Fields(i));
    rows << row;
  }
  auto text = [](const QVariantList& row) {
    QStringList parts;
    for (const QVariant& value : row) parts << value.toString();
    return parts.join(QChar(0x1F));
  };
  std::sort(rows.begin(), rows.end(), [&](const QVariantList& a, const QVariantList& b) { return text(a) < text(b); });
  return rows;
}
} // namespace

tEcrPrg::TableRows tEcrPrg::HeldRows() {
  TTable& table = OpenTable();
  const auto close = OnScopeExit([this] { CloseTable(); });
  const int rows = table.RecordCount();
  if (rows == 0) return TableRows::None;
  if (OwnRowsNote::Marked(*this)) return TableRows::Own;
  TStagingArea stage;
  TTable& made = stage.Twin(table.Structure());
  receiveFieldsOf_ = nullptr; // the scratch table is new
  {
    const auto done = OnScopeExit([this] { receiveFieldsOf_ = nullptr; });
    PreFillTable(made);
  }
  if (made.RecordCount() != rows) return TableRows::Own;
  return SortedRows(table) == SortedRows(made) ? TableRows::Made : TableRows::Own;
}
