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


bool TEcrNameLookup::HasProgram(const tEcrFnct& report, const QString& programClass) {
  if (!NamePrg)
    if (const auto* driver = dynamic_cast<const tEcr*>(report.Owner())) NamePrg = driver->FindPrgByClass(programClass);
  return NamePrg != nullptr;
}

QString TEcrNameLookup::Find(const tEcrFnct& report, const QString& programClass, const QVariant& key,
                             const QString& nameColumn) {
  if (!HasProgram(report, programClass)) return QStringLiteral("Undefined");
  const QVariant* row = Row(report, key, std::span<const QString>(&nameColumn, 1));
  return row ? FieldText::Format(fields_.first(), *row) : QStringLiteral("Undefined");
}

QVariantList TEcrNameLookup::FindFields(const tEcrFnct& report, const QString& programClass, const QVariant& key,
                                        const QStringList& columns) {
  const QVariant* row = FindRow(report, programClass, key, columns);
  if (!row) return {};
  QVariantList values;
  values.reserve(fields_.size());
  for (qsizetype i = 0; i < fields_.size(); ++i) {
    const QVariant& value = row[i];
    if (value.isNull()) values.append(QVariant());
    else if (fields_[i].type == TFieldType::Logical) values.append(value.toLongLong() != 0);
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
      !std::equal(columns.begin(), columns.end(), columns_.cbegin(), columns_.cend())) {
    read_ = false;
    ReadNames(QStringList(columns.begin(), columns.end()));
    read_ = true;
    readNumber_ = report.ReadNumber();
  }
  // The key as the key field stores it (a value the field cannot hold raises, as a search
  // would); a record number, the usual key, is taken as the number it is.
  const bool whole = !key.isNull() && (key.typeId() == QMetaType::Int || key.typeId() == QMetaType::LongLong);
  const QVariant stored = whole ? FieldValue::FromInteger(key_, key.toLongLong()) : FieldValue::Stored(key_, key);
  if (!stored.isValid()) return nullptr;
  const auto found = rows_.constFind(stored.toLongLong());
  return found == rows_.constEnd() ? nullptr : &values_[size_t(*found)];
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

// The select of the key and the columns; key_ and fields_ describe what it reads. Where
// the primary index has further fields, its order makes each key's first row the one an
// exact search on the first field finds.
QString TEcrNameLookup::NamesSql(const QStringList& columns) {
  const TTableDef def = NameTableDef();
  const QString context = QStringLiteral("Table: ") + def.name;
  const TIndexDef* primary = def.PrimaryIndex();
  if (!primary) throw EDBEngineError(EngineError::IndexMissing, context + QStringLiteral("\nNo index is selected"));
  key_ = def.fields[def.FieldIndex(primary->fields.first())];
  if (FieldTypeInfo(key_.type).storage != TFieldStorage::Integer)
    throw EAssertionFailed(context + QStringLiteral(": names are looked up by a number key"));
  QStringList select{SqlText::Quote(key_.name)};
  fields_.clear();
  for (const QString& column : columns) {
    const int field = def.FieldIndex(column);
    if (field < 0) throw EDBEngineError(EngineError::FieldMissing, context + QStringLiteral("\nField '%1' not found").arg(column));
    fields_.append(def.fields[field]);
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

void TEcrNameLookup::ReadNames(const QStringList& columns) {
  const QString sql = NamesSql(columns);
  rows_.clear();
  values_.clear();
  columns_ = columns;
  // The first row of a key holds; the values of a new key are read in place.
  const auto place = [this](qint64 key, int count) -> QVariant* {
    if (rows_.contains(key)) return nullptr;
    rows_.insert(key, qsizetype(values_.size()));
    values_.resize(values_.size() + size_t(count));
    return &values_[values_.size() - size_t(count)];
  };
  TDatabase& db = TSession::Default().Database(NamePrg->GetDataBaseName());
  const QString context = QStringLiteral("Table: ") + NamePrg->LocalTableName();
  // Room for every row at once: a program of thousands of rows is not read into tables
  // that grow step by step.
  if (const qint64 count = RowCount(db, context); count > 0) {
    rows_.reserve(count);
    values_.reserve(size_t(count) * size_t(columns.size()));
  }
  if (DirectRowReader::ReadKeyedRows(db.Connection(), sql, context, place)) return;
  TQuery query(db);
  query.Exec(sql, {});
  while (query.Next()) {
    const QVariant key = query.Value(0);
    if (key.isNull()) continue;
    if (QVariant* values = place(key.toLongLong(), int(columns.size())))
      for (int i = 0; i < columns.size(); ++i) values[i] = query.Value(i + 1);
  }
}
