#include "platform/engine/DirectRowReader.h"

#include "platform/engine/EDBEngineError.h"

#if TB_ENGINE_DIRECT_READ

#include "platform/engine/SqliteHandle.h"
#include "platform/sys/ScopeGuard.h"

#include <utility>
#include <sqlite3.h>

namespace {
QString ReadFailure() { return QStringLiteral("Unable to fetch row"); }

bool IsAscii(const unsigned char* text, int size) {
  unsigned char high = 0;
  for (int i = 0; i < size; ++i) high |= text[i];
  return high < 0x80;
}

// In place where the variant holds a value of the same kind. Not into a null: setValue
// would keep it flagged null.
template <class T> void Put(QVariant& to, T&& value) {
  if (to.isNull()) to = QVariant::fromValue(std::forward<T>(value));
  else to.setValue(std::forward<T>(value));
}

// Any text but plain ASCII goes through the library's own UTF-16, as the SQL module reads
// it, so that even bytes that are no valid UTF-8 read the same both ways.
QString Utf16Text(sqlite3_stmt* statement, int column) {
  const auto* utf16 = static_cast<const QChar*>(sqlite3_column_text16(statement, column));
  return QString(utf16, sqlite3_column_bytes16(statement, column) / qsizetype(sizeof(QChar)));
}

// Plain ASCII is copied into the text the variant holds when it holds one, which then
// keeps its memory.
void SetText(QVariant& to, sqlite3_stmt* statement, int column) {
  const unsigned char* utf8 = sqlite3_column_text(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  if (!utf8 || !IsAscii(utf8, size)) return Put(to, Utf16Text(statement, column));
  if (to.metaType() != QMetaType::fromType<QString>() || to.isNull())
    return Put(to, QString::fromLatin1(reinterpret_cast<const char*>(utf8), size));
  QString& text = *static_cast<QString*>(to.data());
  text.resize(size);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  for (int i = 0; i < size; ++i) out[i] = utf8[i];
}

// Values of the same kind as the one the variant holds are written where it stands.
void SetValue(QVariant& to, sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
  case SQLITE_INTEGER: return Put(to, qlonglong(sqlite3_column_int64(statement, column)));
  case SQLITE_FLOAT: return Put(to, sqlite3_column_double(statement, column));
  case SQLITE_BLOB: {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return Put(to, QByteArray(data, sqlite3_column_bytes(statement, column)));
  }
  case SQLITE_NULL: to = QVariant(QMetaType::fromType<QString>()); return;
  default: return SetText(to, statement, column);
  }
}
} // namespace

// Steps the statement through every row it answers, each handed to row; resets it after.
void DirectRowReader::StepRows(SqliteStatement& statement, const std::function<void(sqlite3_stmt*)>& row) {
  sqlite3_stmt* ready = statement.Ready();
  const auto reset = OnScopeExit([&] { sqlite3_reset(ready); });
  int result = SQLITE_ROW;
  while ((result = sqlite3_step(ready)) == SQLITE_ROW) row(ready);
  if (result != SQLITE_DONE) statement.RaiseLast();
}

std::unique_ptr<DirectRowReader> DirectRowReader::For(const QSqlDatabase& db, const QString& sql,
                                                      const QString& context) {
  if (!SqliteHandle::Usable(db)) return nullptr;
  return std::unique_ptr<DirectRowReader>(new DirectRowReader(db, sql, context));
}

bool DirectRowReader::ReadIds(const QSqlDatabase& db, const QString& sql, const QString& context,
                              std::vector<qint64>& ids) {
  if (!SqliteHandle::Usable(db)) return false;
  SqliteStatement statement(db, sql, context, ReadFailure());
  std::vector<qint64> read;
  StepRows(statement, [&](sqlite3_stmt* row) { read.push_back(sqlite3_column_int64(row, 0)); });
  ids.swap(read);
  return true;
}

bool DirectRowReader::ReadRows(const QSqlDatabase& db, const QString& sql, const QString& context,
                               const RowVisit& visit) {
  if (!SqliteHandle::Usable(db)) return false;
  SqliteStatement statement(db, sql, context, ReadFailure());
  std::vector<QVariant> values;
  StepRows(statement, [&](sqlite3_stmt* row) {
    const int columns = sqlite3_column_count(row);
    values.resize(static_cast<size_t>(columns));
    for (int column = 0; column < columns; ++column) SetValue(values[size_t(column)], row, column);
    visit(values.data(), columns);
  });
  return true;
}

bool DirectRowReader::ReadKeyedRows(const QSqlDatabase& db, const QString& sql, const QString& context,
                                    const KeyedRowVisit& visit) {
  if (!SqliteHandle::Usable(db)) return false;
  SqliteStatement statement(db, sql, context, ReadFailure());
  QVariant otherKey;
  StepRows(statement, [&](sqlite3_stmt* row) {
    const int columns = sqlite3_column_count(row);
    qint64 key = 0;
    switch (sqlite3_column_type(row, 0)) {
    case SQLITE_NULL: return;
    case SQLITE_INTEGER: key = sqlite3_column_int64(row, 0); break;
    default: // a key stored as another kind converts as its variant does
      SetValue(otherKey, row, 0);
      key = otherKey.toLongLong();
    }
    QVariant* values = visit(key, columns - 1);
    if (!values) return;
    for (int column = 1; column < columns; ++column) SetValue(values[column - 1], row, column);
  });
  return true;
}

DirectRowReader::DirectRowReader(QSqlDatabase db, const QString& sql, QString context)
    : statement_(std::move(db), sql, std::move(context), ReadFailure()) {}

DirectRowReader::~DirectRowReader() = default;

void DirectRowReader::Read(const std::vector<qint64>& ids, ReadAheadRows& rows) {
  sqlite3_stmt* ready = statement_.Ready();
  const int marks = sqlite3_bind_parameter_count(ready);
  const int fields = sqlite3_column_count(ready) - 1;
  if (ids.size() > size_t(marks))
    throw EDBEngineError(EngineError::InvalidParameter, statement_.Context() + QStringLiteral("\nMore ids than a batch holds"));
  for (int mark = 1; mark <= marks; ++mark) {
    const size_t at = size_t(mark - 1);
    if (at < ids.size()) sqlite3_bind_int64(ready, mark, ids[at]);
    else sqlite3_bind_null(ready, mark);
  }
  StepRows(statement_, [&](sqlite3_stmt* answer) {
    QVariant* row = rows.Fill(sqlite3_column_int64(answer, 0));
    if (!row) return;
    for (int field = 0; field < fields; ++field) SetValue(row[field], answer, field + 1);
  });
}

#else // built without the library's headers: every read goes through the SQL module

std::unique_ptr<DirectRowReader> DirectRowReader::For(const QSqlDatabase&, const QString&, const QString&) {
  return nullptr;
}

bool DirectRowReader::ReadIds(const QSqlDatabase&, const QString&, const QString&, std::vector<qint64>&) {
  return false;
}

bool DirectRowReader::ReadRows(const QSqlDatabase&, const QString&, const QString&, const RowVisit&) { return false; }

bool DirectRowReader::ReadKeyedRows(const QSqlDatabase&, const QString&, const QString&, const KeyedRowVisit&) {
  return false;
}

DirectRowReader::~DirectRowReader() = default;

void DirectRowReader::Read(const std::vector<qint64>&, ReadAheadRows&) {
  throw EDBEngineError(EngineError::InvalidParameter, QStringLiteral("Rows cannot be read directly in this build"));
}

#endif
