/*
 * Reaches past the object layer to the Object column of a stored record, through queries on the
 * data alias's database. Read fetches the column by key and Write replaces it. Damage reads the
 * bytes, corrupts them in one of two ways and writes them back.
 */
#include "StoredRecordBytes.h"

#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "store/settings/SettingsFile.h"

namespace StoredRecordBytes {
QByteArray Read(const QString& table, const QString& keyField, const QString& key) {
  TQuery query(TSession::Default().Database(GetDataAlias()));
  query.Exec(QStringLiteral("SELECT \"Object\" FROM \"%1\" WHERE \"%2\" = ?").arg(table, keyField), {key});
  // A missing key gives an empty array, not a failure.
  return query.Next() ? query.Value(0).toByteArray() : QByteArray();
}

void Write(const QString& table, const QString& keyField, const QString& key, const QByteArray& bytes) {
  TQuery(TSession::Default().Database(GetDataAlias()))
      .Exec(QStringLiteral("UPDATE \"%1\" SET \"Object\" = ? WHERE \"%2\" = ?").arg(table, keyField), {bytes, key});
}

const char* DamageName(TDamage damage) { return damage == TDamage::CutShort ? "cut short" : "bad bytes"; }

void Damage(const QString& table, const QString& keyField, const QString& key, TDamage damage) {
  QByteArray bytes = Read(table, keyField, key);
  // For a 100-byte object, cutting short keeps 50 bytes, while bad bytes overwrite bytes 50
  // through 57 with 0xFF.
  if (damage == TDamage::CutShort) bytes.truncate(bytes.size() / 2);
  else bytes.replace(bytes.size() / 2, 8, QByteArray(8, '\xff'));
  Write(table, keyField, key, bytes);
}
} // namespace StoredRecordBytes
