#include "programming/tables/plu/PluLookup.h"

#include "model/EConvertError.h"
#include "model/tEcrPrg.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgPluDescriptor.h"

namespace PluLookup {
std::unique_ptr<TTable> MachinePlus(const tEcrPrg& program) {
  tEcrPrg* plus = PluProgramOf(&program);
  return plus ? SecondCursor(plus->OpenTable()) : nullptr;
}

std::unique_ptr<TTable> SecondCursor(TTable& table) {
  auto cursor = std::make_unique<TTable>();
  cursor->SetDatabase(&table.Database());
  cursor->SetTableName(table.TableName());
  cursor->Open();
  return cursor;
}

qint64 CodeOf(const QString& text) {
  bool whole = false;
  const qint64 value = text.trimmed().toLongLong(&whole);
  if (!whole) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return value;
}
} // namespace PluLookup
