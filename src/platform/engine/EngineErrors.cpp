/*
 * Maps each engine error code to the fixed English text the engine reports for it, and gives a
 * numbered text for any code it does not list.
 */
#include "platform/engine/EngineErrors.h"

namespace {
struct CodeText {
  int code;
  const char* text;
};

// Holds all twenty-three codes that EngineErrors.h names, each with its text, and is walked from
// the top by Text.
constexpr CodeText kTexts[] = {
    {EngineError::KeyViolation, "Key violation."},
    {EngineError::TableMissing, "Table does not exist."},
    {EngineError::RecordLocked, "Record locked by another user."},
    {EngineError::FileMissing, "File or directory does not exist."},
    {EngineError::TableCorrupt, "Corrupt table/index header."},
    {EngineError::RecordDeleted, "Record/key deleted."},
    {EngineError::NoCurrentRecord, "No current record."},
    {EngineError::ValueOutOfRange, "Field value out of range."},
    {EngineError::InvalidValue, "Invalid field value."},
    {EngineError::IndexMissing, "Index does not exist."},
    {EngineError::FieldMissing, "Field not found."},
    {EngineError::InvalidParameter, "Invalid parameter."},
    {EngineError::TableBusy, "Table is busy."},
    {EngineError::FolderInUse, "The data folder is in use by another program."},
    {EngineError::NotEditing, "Table is not in edit or insert mode."},
    {EngineError::TableClosed, "Table is not open."},
    {EngineError::TransactionActive, "A transaction is already active."},
    {EngineError::NoTransaction, "No transaction is active."},
    {EngineError::UnknownDatabase, "Unknown database."},
    {EngineError::OsError, "Operating system error."},
    {EngineError::DiskFull, "The disk is full."},
    {EngineError::TableExists, "Table already exists."},
    {EngineError::SqlError, "Invalid SQL statement."},
};
} // namespace

// Walks the table in order and answers with the text of the first entry whose code matches.
QString EngineError::Text(int code) {
  for (const CodeText& entry : kTexts)
    if (entry.code == code) return QString::fromLatin1(entry.text);
  // A code the table lacks, 1234 say, gives "Engine error 1234." rather than an empty text, so the
  // message still names the code.
  return QStringLiteral("Engine error %1.").arg(code);
}
