#include "platform/engine/DirectRowWriter.h"

#include "platform/engine/EDBEngineError.h"

#if TB_ENGINE_DIRECT_READ

#include "platform/engine/SqliteHandle.h"
#include "platform/sys/ScopeGuard.h"

#include <QDateTime>
#include <sqlite3.h>
#include <utility>

namespace {
[[noreturn]] void RaiseWriteError(sqlite3* handle, const QString& context) {
  SqliteHandle::RaiseLast(handle, QStringLiteral("Unable to execute statement"), context);
}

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

int BindText(sqlite3_stmt* statement, int mark, const QString& text) {
  return sqlite3_bind_text16(statement, mark, text.unicode(), int(text.size() * qsizetype(sizeof(QChar))),
                             SQLITE_TRANSIENT);
}

int BindWritten(sqlite3_stmt* statement, int mark, const QVariant& value) {
  if (BindsAsNull(value)) return sqlite3_bind_null(statement, mark);
  switch (value.typeId()) {
  case QMetaType::QByteArray: {
    const auto* bytes = static_cast<const QByteArray*>(value.constData());
    return sqlite3_bind_blob(statement, mark, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
  }
  case QMetaType::Int:
  case QMetaType::Bool: return sqlite3_bind_int(statement, mark, value.toInt());
  case QMetaType::Double: return sqlite3_bind_double(statement, mark, value.toDouble());
  case QMetaType::UInt:
  case QMetaType::LongLong: return sqlite3_bind_int64(statement, mark, value.toLongLong());
  case QMetaType::QDateTime: return BindText(statement, mark, value.toDateTime().toString(Qt::ISODateWithMs));
  case QMetaType::QTime: return BindText(statement, mark, value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
  case QMetaType::QString: {
    const auto* text = static_cast<const QString*>(value.constData());
    return sqlite3_bind_text16(statement, mark, text->unicode(), int(text->size() * qsizetype(sizeof(QChar))),
                               SQLITE_STATIC);
  }
  default: return BindText(statement, mark, value.toString());
  }
}
} // namespace

std::unique_ptr<DirectRowWriter> DirectRowWriter::For(const QSqlDatabase& db, const QString& sql,
                                                      const QString& context) {
  if (!SqliteHandle::Usable(db)) return nullptr;
  return std::unique_ptr<DirectRowWriter>(new DirectRowWriter(db, sql.toUtf8(), context));
}

DirectRowWriter::DirectRowWriter(QSqlDatabase db, QByteArray sql, QString context)
    : db_(std::move(db)), sql_(std::move(sql)), context_(std::move(context)) {}

DirectRowWriter::~DirectRowWriter() { sqlite3_finalize(statement_); }

// Again whenever the connection's handle changed: a statement is bound to its handle.
void DirectRowWriter::Prepare() {
  sqlite3_finalize(statement_);
  statement_ = nullptr;
  handle_ = SqliteHandle::Of(db_);
  if (!handle_) throw EDBEngineError(EngineError::TableClosed, context_);
  if (sqlite3_prepare_v2(handle_, sql_.constData(), int(sql_.size()), &statement_, nullptr) != SQLITE_OK)
    RaiseWriteError(handle_, context_);
}

qint64 DirectRowWriter::Insert(const QVariantList& values, int skip) {
  if (!statement_ || SqliteHandle::Of(db_) != handle_) Prepare();
  // The values stay bound only while the statement runs: blobs and texts are not copied.
  const auto reset = OnScopeExit([&] {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  });
  int mark = 0;
  for (qsizetype i = 0; i < values.size(); ++i)
    if (i != skip && BindWritten(statement_, ++mark, values[i]) != SQLITE_OK) RaiseWriteError(handle_, context_);
  if (sqlite3_step(statement_) != SQLITE_DONE) RaiseWriteError(handle_, context_);
  return sqlite3_last_insert_rowid(handle_);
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
