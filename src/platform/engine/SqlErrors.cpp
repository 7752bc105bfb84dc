/*
 * Maps an error of the SQL module to the engine's error code, using the library's numeric result
 * code. ToEngineError puts the context and the library's text into one detail, and Raise throws
 * the result. A code that is missing or not a number gives SqlError. A read, write or open failure
 * becomes DiskFull only when DiskSpace reports the file's disk full.
 */
#include "platform/engine/SqlErrors.h"

#include "platform/engine/DiskSpace.h"

namespace {
// Result codes of the database library (primary codes are the low byte).
constexpr int kError = 1, kPerm = 3, kBusy = 5, kLocked = 6, kReadOnly = 8, kIoErr = 10, kCorrupt = 11,
              kFull = 13, kCantOpen = 14, kConstraint = 19, kNotADb = 26;
// Extended constraint codes; both have 19 (kConstraint) as their low byte, since 1555 = 6·256 + 19
// and 2067 = 8·256 + 19.
constexpr int kConstraintPrimaryKey = 1555, kConstraintUnique = 2067;

int ConstraintCode(int native) {
  // Only a primary key or unique index refusal is a key violation; any other constraint failure
  // counts as an invalid value.
  if (native == kConstraintUnique || native == kConstraintPrimaryKey) return EngineError::KeyViolation;
  return EngineError::InvalidValue;
}
} // namespace

int SqlErrors::CodeOf(const QSqlError& error, const QString& file) {
  bool ok = false;
  const int native = error.nativeErrorCode().toInt(&ok);
  if (!ok) return EngineError::SqlError;
  // The low byte picks the primary code, so extended codes fall into their family.
  switch (native & 0xFF) {
  case kConstraint: return ConstraintCode(native);
  case kBusy:
  case kLocked: return EngineError::TableBusy;
  case kCorrupt:
  case kNotADb: return EngineError::TableCorrupt;
  case kFull: return EngineError::DiskFull;
  case kIoErr:
  case kCantOpen: return DiskSpace::Full(file) ? EngineError::DiskFull : EngineError::OsError;
  case kPerm:
  case kReadOnly: return EngineError::OsError;
  case kError:
    // The generic error code is narrowed to TableMissing only by the library's message prefix.
    if (error.databaseText().startsWith(QLatin1String("no such table"))) return EngineError::TableMissing;
    return EngineError::SqlError;
  default: return EngineError::SqlError;
  }
}

EDBEngineError SqlErrors::ToEngineError(const QSqlError& error, const QString& context, const QString& file) {
  QString detail = context;
  // The database's text is preferred, with the driver's text as the fallback; a newline separates
  // it from the context only when there is a context.
  const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
  if (!text.isEmpty()) detail += (detail.isEmpty() ? QString() : QStringLiteral("\n")) + text;
  return EDBEngineError(CodeOf(error, file), detail);
}

void SqlErrors::Raise(const QSqlError& error, const QString& context, const QString& file) {
  throw ToEngineError(error, context, file);
}
