#pragma once
// The prepared statements of one open cursor: read a row, insert, update and delete by
// record id, and find the first id that meets a condition. Each is prepared once, on
// first use, and kept while the cursor is open.
#include "platform/engine/DirectRowReader.h"
#include "platform/engine/DirectRowWriter.h"
#include "platform/engine/ReadAheadRows.h"
#include "platform/engine/TableDef.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

class CursorStatements {
public:
  CursorStatements(QSqlDatabase db, TTableDef def);

  static constexpr int kBatchRows = 256;

  // The row's values in field order; false when the row is gone.
  bool Fetch(qint64 id, QVariantList& values);
  // The rows of up to kBatchRows ids (see ReadAheadRows::Expect); a row that is gone is
  // not found. Read through the database library itself where the connection allows.
  void FetchBatch(const std::vector<qint64>& ids, ReadAheadRows& rows);
  // Stores a new row (the autoincrement field's value is the engine's) and answers its id;
  // written through the database library itself where the connection allows.
  qint64 Insert(const QVariantList& values);
  // false when the row is gone.
  bool Update(qint64 id, const QVariantList& values);
  bool Delete(qint64 id);
  // The first id the query (a select of one id column, with positional marks) answers;
  // nullopt when none. A cursor asks few different queries (a key search of its index, a
  // range), so each is kept prepared under its text.
  std::optional<qint64> FirstId(const QString& sql, const QVariantList& values);

private:
  QString BatchSql(const QString& condition) const;
  bool FetchDirectly(const std::vector<qint64>& ids, ReadAheadRows& rows);
  QSqlQuery& Prepared(std::optional<QSqlQuery>& slot, const QString& sql);
  void Execute(QSqlQuery& q);
  QString Context() const;

  QSqlDatabase db_;
  TTableDef def_;
  int autoInc_;
  // Named placeholders ":p0", ":p1", ...: binding by a ready name is much cheaper than
  // binding by position, which formats a name for every value.
  QStringList names_;
  std::optional<QSqlQuery> fetch_, fetchBatch_, insert_, update_, delete_;
  QStringList batchNames_;
  std::unique_ptr<DirectRowReader> direct_, directRun_;
  std::unique_ptr<DirectRowWriter> directInsert_;
  bool directTried_ = false;
  QHash<QString, QSqlQuery> searches_;
};
