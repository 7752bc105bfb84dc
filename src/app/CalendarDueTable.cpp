/*
 * Keeps the calendar's due entries as rows of a four-column memo table in the data alias's
 * database, and finds a row by section and key with letter case ignored. All and Remove first
 * check that the database file and the table exist, so looking never creates either. Keep instead
 * has StructureCheck create the table or report its differences, then replaces the row. A NULL in
 * "Value" or "Before" maps to nullopt in both directions.
 */
#include "app/CalendarDueTable.h"

#include "platform/engine/EngineConfig.h"
#include "platform/engine/SqlText.h"
#include "platform/engine/StructureCheck.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"

#include <QFileInfo>

namespace {
// The table's name quoted for use in SQL text.
QString DueTable() { return SqlText::Quote(QString::fromLatin1(CalendarDueTable::kName)); }

TTableDef DueTableDef() {
  return {QString::fromLatin1(CalendarDueTable::kName),
          {{QStringLiteral("Section"), TFieldType::Memo},
           {QStringLiteral("Key"), TFieldType::Memo},
           {QStringLiteral("Value"), TFieldType::Memo},
           {QStringLiteral("Before"), TFieldType::Memo}},
          {}};
}

// nullopt becomes a null QVariant, so the column stores NULL rather than an empty string.
QVariant DueStored(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }

std::optional<QString> DueRead(const QVariant& value) {
  if (value.isNull()) return std::nullopt;
  return value.toString();
}

TDatabase& DataDatabase() { return TSession::Default().Database(QString::fromLatin1(EngineConfig::kDataAlias)); }

// Without a database in the data folder nothing can be due: none is made to look.
bool DatabaseThere() {
  const QString folder = TSession::Default().AliasPath(QString::fromLatin1(EngineConfig::kDataAlias));
  return !folder.isEmpty() && QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(EngineConfig::kDatabaseFileName));
}

// Section and key are matched as the settings file matches them, letter case aside.
const QString kWhereRow = QStringLiteral(" WHERE lower(\"Section\") = lower(?) AND lower(\"Key\") = lower(?)");
} // namespace

namespace CalendarDueTable {
QList<TRow> All() {
  QList<TRow> rows;
  if (!DatabaseThere()) return rows;
  TDatabase& db = DataDatabase();
  if (!db.TableExists(QString::fromLatin1(kName))) return rows;
  TQuery query(db);
  // Rows come back in insertion order. Keep deletes before it inserts, so a rewritten row moves to
  // the end.
  query.Exec(QStringLiteral("SELECT \"Section\", \"Key\", \"Value\", \"Before\" FROM %1 ORDER BY rowid").arg(DueTable()), {});
  while (query.Next())
    rows.append({query.Value(0).toString(), query.Value(1).toString(), DueRead(query.Value(2)), DueRead(query.Value(3))});
  return rows;
}

void Keep(const TRow& row) {
  TDatabase& db = DataDatabase();
  // A non-empty difference text means a table of another shape stands under the name; nothing is
  // written to it.
  if (const QString differences = StructureCheck::CheckOrCreate(db, DueTableDef()); !differences.isEmpty())
    throw ECalendarDueTable(differences);
  // The delete and the insert run in one transaction, so a failing insert keeps the old row and a
  // success leaves one row for the section and key, whatever their letter case.
  db.RunInTransaction([&] {
    TQuery(db).Exec(QStringLiteral("DELETE FROM %1").arg(DueTable()) + kWhereRow, {row.section, row.key});
    TQuery(db).Exec(QStringLiteral("INSERT INTO %1 (\"Section\", \"Key\", \"Value\", \"Before\") VALUES (?, ?, ?, ?)").arg(DueTable()),
                    {row.section, row.key, DueStored(row.value), DueStored(row.before)});
  });
}

void Remove(const QString& section, const QString& key) {
  // Like All, never creates the database just to find nothing to remove.
  if (!DatabaseThere()) return;
  TDatabase& db = DataDatabase();
  if (!db.TableExists(QString::fromLatin1(kName))) return;
  db.RunInTransaction([&] { TQuery(db).Exec(QStringLiteral("DELETE FROM %1").arg(DueTable()) + kWhereRow, {section, key}); });
}
} // namespace CalendarDueTable
