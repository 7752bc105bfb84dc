/*
 * Builds the engine's exception from its entries and a context, and the copy of one with a line
 * added.
 */
#include "platform/engine/EDBEngineError.h"

#include <QStringList>

namespace {
// The entries' texts in order, then the context as the last line; an empty context adds no line.
QString JoinMessage(const QList<TDBError>& errors, const QString& context) {
  QStringList lines;
  for (const TDBError& e : errors) lines << e.message;
  if (!context.isEmpty()) lines << context;
  return lines.join(QLatin1Char('\n'));
}
} // namespace

EDBEngineError::EDBEngineError(int code, const QString& context)
    : EDBEngineError(QList<TDBError>{{code, EngineError::Text(code)}}, context) {}

EDBEngineError::EDBEngineError(QList<TDBError> errors, const QString& context)
    : Exception(JoinMessage(errors, context)), errors_(std::move(errors)), context_(context) {}

EDBEngineError EDBEngineError::WithLine(const QString& line) const {
  // An empty context becomes the line alone, so no blank line leads the added one.
  return EDBEngineError(errors_, context_.isEmpty() ? line : context_ + QLatin1Char('\n') + line);
}

bool EDBEngineError::IsMissing() const {
  const int code = ErrorCode();
  return code == EngineError::TableMissing || code == EngineError::FileMissing;
}
