/*
 * Holds a session's progress lines, signalling each added or changed last line, and hands every
 * line so far to the keeper on Keep.
 */
#include "comm/crs/TProgressLines.h"

#include "platform/sys/Exception.h"

void TProgressLines::Add(const QString& line) {
  lines_.append(line);
  Q_EMIT LineAdded(line);
}

void TProgressLines::AppendToLast(const QString& text) {
  // With no lines yet, the text becomes a new line and LineAdded is emitted, not LastLineChanged.
  if (lines_.isEmpty()) return Add(text);
  lines_.last() += text;
  Q_EMIT LastLineChanged(lines_.last());
}

void TProgressLines::ReplaceLast(const QString& line) {
  if (lines_.isEmpty()) return Add(line);
  lines_.last() = line;
  Q_EMIT LastLineChanged(line);
}

// Emits no signal.
void TProgressLines::Clear() { lines_.clear(); }

void TProgressLines::Keep() {
  if (!keeper_) return;
  // Only std::exception is caught; it becomes a warning, so the caller goes on.
  try {
    keeper_(lines_);
  } catch (const std::exception& e) {
    qWarning("The progress lines could not be kept: %s", qUtf8Printable(ExceptionMessage(e)));
  }
}
