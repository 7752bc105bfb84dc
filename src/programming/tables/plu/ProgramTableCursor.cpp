/*
 * Opens a new cursor on a program's local table by its database and table names, or nullptr when
 * no such table exists; RowCount counts rows through one, which is destroyed when it returns.
 */
#include "programming/tables/plu/ProgramTableCursor.h"

#include "model/tEcrPrg.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TTable.h"

namespace ProgramTableCursor {
std::unique_ptr<TTable> Open(const tEcrPrg& program) {
  const QString database = program.GetDataBaseName();
  const QString name = program.LocalTableName();
  if (!TSession::Default().Database(database).TableExists(name)) return nullptr;
  auto table = std::make_unique<TTable>(database, name);
  table->Open();
  return table;
}

qint64 RowCount(const tEcrPrg& program) {
  const std::unique_ptr<TTable> table = Open(program);
  return table ? table->RecordCount() : 0;
}
} // namespace ProgramTableCursor
