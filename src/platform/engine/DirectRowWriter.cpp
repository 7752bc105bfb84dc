#include "platform/engine/DirectRowWriter.h"

#include "platform/engine/EDBEngineError.h"

#if TB_ENGINE_DIRECT_READ

#include "platform/engine/SqliteHandle.h"
#include "platform/sys/ScopeGuard.h"

#include <QDateTime>
#include <optional>
#include <sqlite3.h>
#include <utility>

namespace {
// A null as the SQL module sees one: besides a null variant, a null text or bytes and an
// invalid date or time.
bool BindsAsNull(const QVariant& value) {
  if (value.isNull()) return true;
  switch (value.typeId()) {
  case QMetaType::QString: return static_cast<const QString*>(value.constData())->isNull();
  case QMetaType::QByteArray: return static_cast<const QByteArray*>(value.constData())->isNull();
  case QMetaType::QDateTime: return !static_cast<const QDateTime*>(value.constData())->isValid();
  case QMetaType::QDate: return !static_cast<const QDate*>(value.constData())->isValid();
  case QMetaType::QTime: return !static_cast<const QTime*>(value.constData())->isValid();
  default: return false;
  }
}

// A text made for the call is copied; one of the caller's values stays bound as it is.
int BindText(sqlite3_stmt* statement, int mark, const QString& text, sqlite3_destructor_type keep = SQLITE_TRANSIENT) {
  return sqlite3_bind_text16(statement, mark, text.unicode(), int(text.size() * qsizetype(sizeof(QChar))), keep);
}

// A short plain-ASCII text is bound as the same bytes in UTF-8, sparing the library a
// conversion from UTF-16 that would give exactly these bytes; nothing for another text.
std::optional<int> BindAsciiText(sqlite3_stmt* statement, int mark, const QString& text) {
  constexpr qsizetype kShort = 256;
  if (text.size() > kShort) return std::nullopt;
  char bytes[kShort];
  const QChar* chars = text.unicode();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = chars[i].unicode();
    if (unit >= 0x80) return std::nullopt;
    bytes[i] = char(unit);
  }
  return sqlite3_bind_text(statement, mark, bytes, int(text.size()), SQLITE_TRANSIENT);
}

int BindWritten(sqlite3_stmt* statement, int mark, const QVariant& value) {
  if (BindsAsNull(value)) return sqlite3_bind_null(statement, mark);
  switch (value.typeId()) {
  case QMetaType::QByteArray: {
    const auto* bytes = static_cast<const QByteArray*>(value.constData());
    return sqlite3_bind_blob(statement, mark, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
  }
  // The kinds a row's fields hold are read where they stand, without a conversion.
  case QMetaType::Int: return sqlite3_bind_int(statement, mark, *static_cast<const int*>(value.constData()));
  case QMetaType::Bool: return sqlite3_bind_int(statement, mark, value.toInt());
  case QMetaType::Double: return sqlite3_bind_double(statement, mark, *static_cast<const double*>(value.constData()));
  case QMetaType::UInt: return sqlite3_bind_int64(statement, mark, value.toLongLong());
  case QMetaType::LongLong:
    return sqlite3_bind_int64(statement, mark, *static_cast<const qlonglong*>(value.constData()));
  case QMetaType::QDateTime: return BindText(statement, mark, value.toDateTime().toString(Qt::ISODateWithMs));
  case QMetaType::QTime: return BindText(statement, mark, value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
  case QMetaType::QString: {
    const auto* text = static_cast<const QString*>(value.constData());
    if (const std::optional<int> result = BindAsciiText(statement, mark, *text)) return *result;
    return BindText(statement, mark, *text, SQLITE_STATIC);
  }
  default: return BindText(statement, mark, value.toString());
  }
}
} // namespace

std::unique_ptr<DirectRowWriter> DirectRowWriter::For(const QSqlDatabase& db, const QString& sql,
                                                      const QString& context) {
  if (!SqliteHandle::Usable(db)) return nullptr;
  return std::unique_ptr<DirectRowWriter>(new DirectRowWriter(db, sql, context));
}

DirectRowWriter::DirectRowWriter(QSqlDatabase db, const QString& sql, QString context)
    : statement_(std::move(db), sql, std::move(context), QStringLiteral("Unable to execute statement")) {}

DirectRowWriter::~DirectRowWriter() = default;

qint64 DirectRowWriter::Insert(const QVariantList& values, int skip) {
  sqlite3_stmt* ready = statement_.Ready();
  // The values stay bound only while the statement runs: blobs and texts are not copied.
  const auto reset = OnScopeExit([&] {
    sqlite3_reset(ready);
    sqlite3_clear_bindings(ready);
  });
  int mark = 0;
  for (qsizetype i = 0; i < values.size(); ++i)
    if (i != skip && BindWritten(ready, ++mark, values[i]) != SQLITE_OK) statement_.RaiseLast();
  if (sqlite3_step(ready) != SQLITE_DONE) statement_.RaiseLast();
  return sqlite3_last_insert_rowid(sqlite3_db_handle(ready));
}

#else // built without the library's headers: every write goes through the SQL module

std::unique_ptr<DirectRowWriter> DirectRowWriter::For(const QSqlDatabase&, const QString&, const QString&) {
  return nullptr;
}

DirectRowWriter::~DirectRowWriter() = default;

qint64 DirectRowWriter::Insert(const QVariantList&, int) {
  throw EDBEngineError(EngineError::InvalidParameter, QStringLiteral("Rows cannot be written directly in this build"));
}

#endif
