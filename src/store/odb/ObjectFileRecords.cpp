/*
 * Reads an object file's table with an SQL query on the data alias's database rather than through
 * the object file. It returns either the key column alone or each key with its raw "Object" bytes,
 * both sorted by the key field.
 */
#include "store/odb/ObjectFileRecords.h"

#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "store/odb/TObjectFile.h"
#include "store/settings/SettingsFile.h"

QList<TStoredRecord> ObjectFileRecords(const TObjectFile& file, const QString& keyField) {
  TQuery query(TSession::Default().Database(GetDataAlias()));
  // The quotes make the key field and table names identifiers. An empty table gives an empty list.
  query.Exec(QStringLiteral("SELECT \"%1\", \"Object\" FROM \"%2\" ORDER BY \"%1\"").arg(keyField, file.TableName()), {});
  QList<TStoredRecord> records;
  while (query.Next()) records.append({query.Value(0).toString(), query.Value(1).toByteArray()});
  return records;
}

QStringList ObjectFileKeys(const TObjectFile& file, const QString& keyField) {
  TQuery query(TSession::Default().Database(GetDataAlias()));
  query.Exec(QStringLiteral("SELECT \"%1\" FROM \"%2\" ORDER BY \"%1\"").arg(keyField, file.TableName()), {});
  QStringList keys;
  while (query.Next()) keys << query.Value(0).toString();
  return keys;
}
