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
// A text made for the call is copied; one of the caller's values stays bound as it is.
int BindText(sqlite3_stmt* statement, int mark, const QString& text, sqlite3_destructor_type keep = SQLITE_TRANSIENT) {
  return sqlite3_bind_text16(statement, mark, text.unicode(), int(text.size() * qsizetype(sizeof(QChar))), keep);
}

// A short plain-ASCII text is bound as the same bytes in UTF-8, sparing the library a
// conversion from UTF-16 that would give exactly these bytes. The bytes go into the
// mark's own buffer, which holds them until the mark is bound again, so the library need
// not copy them; nothing for another text.
std::optional<int> BindAsciiText(sqlite3_stmt* statement, int mark, const QString& text, std::string& bytes) {
  constexpr qsizetype kShort = 256;
  if (text.size() > kShort) return std::nullopt;
  const QChar* chars = text.unicode();
  bytes.resize(size_t(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = chars[i].unicode();
    if (unit >= 0x80) return std::nullopt;
    bytes[size_t(i)] = char(unit);
  }
  return sqlite3_bind_text(statement, mark, bytes.data(), int(bytes.size()), SQLITE_STATIC);
}

// The kinds a row's fields hold are read where they stand, without a conversion; a typed
// null of any kind binds as null.
int BindWritten(sqlite3_stmt* statement, int mark, const QVariant& value, std::string& bytes) {
  const int type = value.typeId();
  if (type == QMetaType::UnknownType || value.isNull()) return sqlite3_bind_null(statement, mark);
  switch (type) {
  case QMetaType::LongLong:
    return sqlite3_bind_int64(statement, mark, *static_cast<const qlonglong*>(value.constData()));
  case QMetaType::Double: return sqlite3_bind_double(statement, mark, *static_cast<const double*>(value.constData()));
  case QMetaType::QString: {
    const auto* text = static_cast<const QString*>(value.constData());
    if (text->isNull()) return sqlite3_bind_null(statement, mark);
    if (const std::optional<int> result = BindAsciiText(statement, mark, *text, bytes)) return *result;
    return BindText(statement, mark, *text, SQLITE_STATIC);
  }
  case QMetaType::QByteArray: {
    const auto* blob = static_cast<const QByteArray*>(value.constData());
    if (blob->isNull()) return sqlite3_bind_null(statement, mark);
    return sqlite3_bind_blob(statement, mark, blob->constData(), int(blob->size()), SQLITE_STATIC);
  }
  case QMetaType::Int: return sqlite3_bind_int(statement, mark, *static_cast<const int*>(value.constData()));
  case QMetaType::Bool: return sqlite3_bind_int(statement, mark, value.toInt());
  case QMetaType::UInt: return sqlite3_bind_int64(statement, mark, value.toLongLong());
  case QMetaType::QDateTime: {
    const QDateTime stamp = value.toDateTime();
    if (!stamp.isValid()) return sqlite3_bind_null(statement, mark);
    return BindText(statement, mark, stamp.toString(Qt::ISODateWithMs));
  }
  case QMetaType::QDate:
    if (!value.toDate().isValid()) return sqlite3_bind_null(statement, mark);
    return BindText(statement, mark, value.toString());
  case QMetaType::QTime: {
    const QTime time = value.toTime();
    if (!time.isValid()) return sqlite3_bind_null(statement, mark);
    return BindText(statement, mark, time.toString(QStringLiteral("hh:mm:ss.zzz")));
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

// Blobs and texts are bound where they stand, in the values or the marks' buffers, and
// are read only by the step right after: every mark is bound again before each step, so
// none is left pointing at a value of an earlier row.
qint64 DirectRowWriter::Insert(const QVariantList& values, int skip) {
  sqlite3_stmt* ready = statement_.Ready();
  const auto reset = OnScopeExit([&] { sqlite3_reset(ready); });
  if (texts_.size() < size_t(values.size())) texts_.resize(size_t(values.size()));
  int mark = 0;
  for (qsizetype i = 0; i < values.size(); ++i) {
    if (i == skip) continue;
    ++mark;
    if (BindWritten(ready, mark, values[i], texts_[size_t(mark - 1)]) != SQLITE_OK) statement_.RaiseLast();
  }
  // A mark no value reached is empty, never a value of an earlier row.
  for (const int marks = sqlite3_bind_parameter_count(ready); mark < marks;) sqlite3_bind_null(ready, ++mark);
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
