#include "crs3000/TEcrNameLookup.h"

#include "model/EcrErrors.h"
#include "model/tEcr.h"
#include "model/tEcrPrg.h"
#include "platform/engine/DirectRowReader.h"
#include "platform/engine/EDBEngineError.h"
#include "platform/engine/EngineErrors.h"
#include "platform/engine/FieldText.h"
#include "platform/engine/FieldTypes.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/SqlText.h"
#include "platform/engine/TDatabase.h"
#include "platform/engine/TQuery.h"
#include "platform/engine/TSession.h"

#include <QDir>

#include <algorithm>

namespace {
// A key as a number key field stores it: a 64-bit integer, read where it stands.
qint64 StoredKeyNumber(const QVariant& stored) {
  return stored.typeId() == QMetaType::LongLong ? *static_cast<const qlonglong*>(stored.constData()) : stored.toLongLong();
}
} // namespace

bool TEcrNameLookup::HasProgram(const tEcrFnct& report, const QString& programClass) {
  if (!NamePrg)
    if (const auto* driver = dynamic_cast<const tEcr*>(report.Owner())) NamePrg = driver->FindPrgByClass(programClass);
  return NamePrg != nullptr;
}

QString TEcrNameLookup::Find(const tEcrFnct& report, const QString& programClass, const QVariant& key,
                             const QString& nameColumn) {
  if (!HasProgram(report, programClass)) return QStringLiteral("Undefined");
  const QVariant* row = Row(report, key, std::span<const QString>(&nameColumn, 1));
  return row ? FieldText::Format(names_->fields.first(), *row) : QStringLiteral("Undefined");
}

QVariantList TEcrNameLookup::FindFields(const tEcrFnct& report, const QString& programClass, const QVariant& key,
                                        const QStringList& columns) {
  const QVariant* row = FindRow(report, programClass, key, columns);
  if (!row) return {};
  const QList<TFieldDef>& fields = names_->fields;
  QVariantList values;
  values.reserve(fields.size());
  for (qsizetype i = 0; i < fields.size(); ++i) {
    const QVariant& value = row[i];
    if (value.isNull()) values.append(QVariant());
    else if (fields[i].type == TFieldType::Logical) values.append(value.toLongLong() != 0);
    else values.append(value);
  }
  return values;
}

const QVariant* TEcrNameLookup::FindRow(const tEcrFnct& report, const QString& programClass, const QVariant& key,
                                        const QStringList& columns) {
  return HasProgram(report, programClass) ? Row(report, key, columns) : nullptr;
}

const QVariant* TEcrNameLookup::Row(const tEcrFnct& report, const QVariant& key, std::span<const QString> columns) {
  if (!read_ || readNumber_ != report.ReadNumber() ||
      !std::equal(columns.begin(), columns.end(), names_->columns.cbegin(), names_->columns.cend())) {
    read_ = false;
    names_ = CurrentNames(QStringList(columns.begin(), columns.end()));
    read_ = true;
    readNumber_ = report.ReadNumber();
  }
  const Names& names = *names_;
  // The key as the key field stores it (a value the field cannot hold raises, as a search
  // would); a record number, the usual key, is taken as the number it is.
  const QVariant stored = FieldValue::Stored(names.key, key);
  if (!stored.isValid()) return nullptr;
  const auto found = names.rows.constFind(StoredKeyNumber(stored));
  return found == names.rows.constEnd() ? nullptr : &names.values[size_t(*found)];
}

std::vector<std::shared_ptr<const TEcrNameLookup::Names>>& TEcrNameLookup::Kept() {
  thread_local std::vector<std::shared_ptr<const Names>> kept;
  return kept;
}

std::shared_ptr<const TEcrNameLookup::Names> TEcrNameLookup::CurrentNames(const QStringList& columns) {
  TDatabase& db = TSession::Default().Database(NamePrg->GetDataBaseName());
  const QString table = NamePrg->LocalTableName();
  // Taken before anything is read, so that a change made meanwhile is never kept unseen.
  const std::optional<TDatabase::ContentMark> content =
      NamePrg->DeclarationVaries() ? std::nullopt : db.CurrentContent();
  auto& kept = Kept();
  if (content) {
    // The reading of the same columns of the table through the same connection, if any,
    // serves while the file's mark is the one it was read at; otherwise it goes.
    const auto it = std::find_if(kept.begin(), kept.end(), [&](const std::shared_ptr<const Names>& names) {
      return names->table == table && names->columns == columns && names->content->connection == content->connection;
    });
    if (it != kept.end()) {
      std::shared_ptr<const Names> names = *it;
      kept.erase(it);
      if (names->content == content) {
        kept.push_back(names);
        return names;
      }
    }
  }
  std::shared_ptr<const Names> names = ReadNames(columns, content);
  if (!content) return names;
  // A few programs are named in one run of polls (PLUs, groups, employees, jobs).
  constexpr size_t kKeptReadings = 4;
  if (kept.size() >= kKeptReadings) kept.erase(kept.begin());
  kept.push_back(names);
  return names;
}

TTableDef TEcrNameLookup::NameTableDef() {
  const QString database = NamePrg->GetDataBaseName();
  const QString name = NamePrg->LocalTableName();
  // Only the program makes and fills its table: when the file lacks it, the program opens
  // it once to make it and closes it again.
  const bool made = QDir(TSession::Default().AliasPath(database)).exists() &&
                    TSession::Default().Database(database).TableExists(name);
  if (!made) {
    NamePrg->OpenTable();
    NamePrg->CloseTable();
  } else if (NamePrg->DeclarationVaries()) {
    // A declaration that follows a setting may want a column the table does not have yet.
    NamePrg->CheckTables({TDefValue::Bool(false), TDefValue::Text(TSession::Default().Database(database).Folder())});
  }
  const std::optional<TTableDef> def = TSession::Default().Database(database).ReadTableDef(name);
  if (!def) throw EDBEngineError(EngineError::TableMissing, QStringLiteral("Table: ") + name);
  return *def;
}

// The select of the key and the columns; names.key and names.fields describe what it
// reads. Where the primary index has further fields, its order makes each key's first row
// the one an exact search on the first field finds.
QString TEcrNameLookup::NamesSql(Names& names) {
  const TTableDef def = NameTableDef();
  const QString context = QStringLiteral("Table: ") + def.name;
  const TIndexDef* primary = def.PrimaryIndex();
  if (!primary) throw EDBEngineError(EngineError::IndexMissing, context + QStringLiteral("\nNo index is selected"));
  names.key = def.fields[def.FieldIndex(primary->fields.first())];
  if (FieldTypeInfo(names.key.type).storage != TFieldStorage::Integer)
    throw EAssertionFailed(context + QStringLiteral(": names are looked up by a number key"));
  QStringList select{SqlText::Quote(names.key.name)};
  for (const QString& column : names.columns) {
    const int field = def.FieldIndex(column);
    if (field < 0) throw EDBEngineError(EngineError::FieldMissing, context + QStringLiteral("\nField '%1' not found").arg(column));
    names.fields.append(def.fields[field]);
    select << SqlText::Quote(def.fields[field].name);
  }
  QString sql = QStringLiteral("SELECT %1 FROM %2").arg(select.join(QLatin1Char(',')), SqlText::Quote(def.name));
  if (primary->fields.size() > 1) {
    QStringList order;
    for (const QString& field : primary->fields) order << SqlText::Quote(field);
    sql += QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(','));
  }
  return sql;
}

qint64 TEcrNameLookup::RowCount(TDatabase& db, const QString& context) const {
  QSqlQuery query = db.Exec(QStringLiteral("SELECT count(*) FROM ") + SqlText::Quote(NamePrg->LocalTableName()), {}, context);
  return query.next() ? query.value(0).toLongLong() : 0;
}

std::shared_ptr<const TEcrNameLookup::Names> TEcrNameLookup::ReadNames(const QStringList& columns,
                                                                         std::optional<TDatabase::ContentMark> content) {
  auto names = std::make_shared<Names>();
  names->table = NamePrg->LocalTableName();
  names->columns = columns;
  names->content = std::move(content);
  const QString sql = NamesSql(*names);
  QHash<qint64, qsizetype>& rows = names->rows;
  std::vector<QVariant>& values = names->values;
  // The first row of a key holds; the values of a new key are read in place.
  const auto place = [&](qint64 key, int count) -> QVariant* {
    if (rows.contains(key)) return nullptr;
    rows.insert(key, qsizetype(values.size()));
    values.resize(values.size() + size_t(count));
    return &values[values.size() - size_t(count)];
  };
  TDatabase& db = TSession::Default().Database(NamePrg->GetDataBaseName());
  const QString context = QStringLiteral("Table: ") + names->table;
  // Room for every row at once: a program of thousands of rows is not read into tables
  // that grow step by step.
  if (const qint64 count = RowCount(db, context); count > 0) {
    rows.reserve(count);
    values.reserve(size_t(count) * size_t(columns.size()));
  }
  if (DirectRowReader::ReadKeyedRows(db.Connection(), sql, context, place)) return names;
  TQuery query(db);
  query.Exec(sql, {});
  while (query.Next()) {
    const QVariant key = query.Value(0);
    if (key.isNull()) continue;
    if (QVariant* row = place(key.toLongLong(), int(columns.size())))
      for (int i = 0; i < columns.size(); ++i) row[i] = query.Value(i + 1);
  }
  return names;
}
