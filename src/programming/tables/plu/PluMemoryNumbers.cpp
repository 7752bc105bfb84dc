#include "programming/tables/plu/PluMemoryNumbers.h"

#include "platform/engine/EDBEngineError.h"
#include "platform/engine/EngineErrors.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TTable.h"
#include "platform/sys/ScopeGuard.h"
#include "programming/tables/plu/PluLookup.h"

namespace {
const QString kMemoryNumber = QStringLiteral("Memory Number");

// The name of the index on "PluCode" alone.
QString PluCodeIndex(const TTable& table) {
  for (const TIndexDef& index : table.Structure().indexes)
    if (index.fields.size() == 1 && index.fields.first().compare(QStringLiteral("PluCode"), Qt::CaseInsensitive) == 0)
      return index.name;
  throw EDBEngineError(EngineError::IndexMissing, QStringLiteral("PluCode"));
}

void SetNumber(TTable& table, qint64 number) {
  table.Edit();
  table.FieldByName(kMemoryNumber).SetAsInteger(number);
  table.Post();
}

// Every row not yet at its position takes the negative of it; a row at its own is left
// alone.
void MarkMoves(TTable& table) {
  qint64 place = 0;
  for (table.First(); !table.Eof(); table.Next())
    if (++place != table.FieldByName(kMemoryNumber).AsInteger()) SetNumber(table, -place);
}

void MakeMoves(TTable& table) {
  for (table.First(); !table.Eof(); table.Next())
    if (const qint64 marked = table.FieldByName(kMemoryNumber).AsInteger(); marked < 0) SetNumber(table, -marked);
}
} // namespace

namespace PluMemoryNumbers {
qint64 Next(TTable& table) {
  const std::unique_ptr<TTable> reader = PluLookup::SecondCursor(table);
  reader->Last();
  const qint64 last = reader->IsEmpty() ? 0 : reader->FieldByName(kMemoryNumber).AsInteger();
  return last + 1;
}

void Renumber(TTable& table) {
  const QString remembered = table.IndexName();
  const auto restore = OnScopeExit([&] {
    table.SetIndexName(remembered);
    table.First();
  });
  table.SetIndexName(PluCodeIndex(table));
  const auto reread = OnScopeFailure([&] { table.Refresh(); }); // the rolled-back numbers
  // Negative numbers first: the primary index is unique, so no number of the second pass
  // may still be held by a row the pass has not reached. A row left at its position holds
  // no other row's.
  table.Database().RunInTransaction([&] {
    MarkMoves(table);
    MakeMoves(table);
  });
}
} // namespace PluMemoryNumbers
