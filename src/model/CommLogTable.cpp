/*
 * Declares the CommLog table and reaches it in the data folder's database, checking its structure
 * (or creating it) before any open or write. Rows are written by parameterized INSERT and UPDATE
 * statements rather than through a cursor: each value is first converted by Stored into the form
 * the stored field definition keeps, then bound in the order the columns were named.
 */
#include "model/CommLogTable.h"

#include "model/CommLogErrors.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/SqlText.h"
#include "platform/engine/StructureCheck.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"
#include "platform/engine/TTable.h"
#include "store/settings/SettingsFile.h"

#include <QHash>

TTableDef CommLogTable::Def() {
  using T = TFieldType;
  TTableDef def;
  def.name = QString::fromLatin1(kName);
  def.fields = {{QStringLiteral("ID"), T::AutoInc},        {QStringLiteral("StartTime"), T::DateTime},
                {QStringLiteral("EndTime"), T::DateTime},  {QStringLiteral("Duration"), T::Alpha, 20},
                {QStringLiteral("CommType"), T::Alpha, 30}, {QStringLiteral("Result"), T::Alpha, 20},
                {QStringLiteral("StoreNumber"), T::Long},  {QStringLiteral("MachineNumber"), T::Long},
                {QStringLiteral("MachineID"), T::Alpha, 30}, {QStringLiteral("LogEntry"), T::Memo}};
  // An index with an empty name, marked both primary and unique, on ID alone.
  TIndexDef primary{QString(), {QStringLiteral("ID")}};
  primary.primary = primary.unique = true;
  def.indexes = {primary};
  return def;
}

QString CommLogTable::DisplayLabel(const QString& field) {
  static const QHash<QString, QString> labels{{QStringLiteral("CommType"), QStringLiteral("Comm Type")},
                                              {QStringLiteral("StoreNumber"), QStringLiteral("Store Number")},
                                              {QStringLiteral("MachineNumber"), QStringLiteral("Machine Number")},
                                              {QStringLiteral("MachineID"), QStringLiteral("Machine ID")}};
  // Fields without a label of their own fall back to their own name.
  return labels.value(field, field);
}

const QStringList& CommLogTable::GridFields() {
  static const QStringList fields{QStringLiteral("ID"),          QStringLiteral("Result"),
                                  QStringLiteral("MachineID"),   QStringLiteral("StoreNumber"),
                                  QStringLiteral("MachineNumber"), QStringLiteral("CommType"),
                                  QStringLiteral("StartTime"),   QStringLiteral("EndTime"),
                                  QStringLiteral("Duration")};
  return fields;
}

void CommLogTable::Locate(TTable& table) {
  table.SetDatabaseName(GetDataAlias());
  table.SetTableName(QString::fromLatin1(kName));
}

void CommLogTable::Check(TDatabase& db) {
  // CheckOrCreate gives back an empty text when the table matches or was made to match; any other
  // text lists what differs, and becomes the exception's message.
  const QString differences = StructureCheck::CheckOrCreate(db, Def());
  if (!differences.isEmpty()) throw ECommLogTable(differences);
}

TDatabase& CommLogTable::Checked() {
  TDatabase& db = TSession::Default().Database(GetDataAlias());
  Check(db);
  return db;
}

void CommLogTable::Open(TTable& table) {
  Locate(table);
  // The check comes before the open, so a table of another shape is refused before the cursor can
  // write to it.
  Check(table.Database());
  table.Open();
}

namespace {
QString CommLogQuoted() { return SqlText::Quote(QString::fromLatin1(CommLogTable::kName)); }

// Each value's field name, quoted, is put into the pattern and the results are joined by commas:
// for Result and EndTime, the pattern "%1 = ?" gives Result = ?, EndTime = ? with each name
// quoted.
QString CommLogColumns(const CommLogTable::TValues& values, const QString& pattern) {
  QStringList parts;
  for (const CommLogTable::TValue& v : values) parts << pattern.arg(SqlText::Quote(QLatin1String(v.field)));
  return parts.join(QLatin1String(", "));
}
} // namespace

QVariantList CommLogTable::Stored(TDatabase& db, const TValues& values) {
  // The definition is read from the database, not taken from Def, so values are converted to the
  // types the stored table actually has.
  const TTableDef def = *db.ReadTableDef(QString::fromLatin1(kName));
  QVariantList stored;
  // The outer loop runs over the values, so the result keeps their order, which is the order of
  // the column names and question marks in Insert and Update.
  for (const TValue& v : values)
    for (const TFieldDef& field : def.fields)
      if (field.name == QLatin1String(v.field)) stored << FieldValue::Stored(field, v.value);
  return stored;
}

qint64 CommLogTable::Insert(TDatabase& db, const TValues& values) {
  TQuery query(db);
  QStringList marks;
  // One question mark per value, matching the columns CommLogColumns names in the same order.
  for (size_t i = 0; i < values.size(); ++i) marks << QStringLiteral("?");
  query.Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(CommLogQuoted(), CommLogColumns(values, QStringLiteral("%1")), marks.join(QLatin1Char(','))),
             Stored(db, values));
  return query.LastInsertId();
}

bool CommLogTable::Update(TDatabase& db, qint64 id, const TValues& values) {
  QVariantList stored = Stored(db, values);
  // The ID is bound last because its question mark in the WHERE clause follows every SET one.
  stored << id;
  TQuery query(db);
  query.Exec(QStringLiteral("UPDATE %1 SET %2 WHERE \"ID\" = ?").arg(CommLogQuoted(), CommLogColumns(values, QStringLiteral("%1 = ?"))),
             stored);
  // No row of that ID means zero rows affected, and so false.
  return query.RowsAffected() > 0;
}
