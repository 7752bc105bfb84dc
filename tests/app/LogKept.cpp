/*
 * Captures every Qt message into one shared list while an instance lives, and restores the
 * previous handler when it ends.
 */
#include "LogKept.h"

namespace {
void KeepLogLine(QtMsgType, const QMessageLogContext&, const QString& text) { LogKept::Lines() << text; }
} // namespace

// Clears any lines kept by an earlier instance.
LogKept::LogKept() : kept_(qInstallMessageHandler(&KeepLogLine)) { Lines().clear(); }

LogKept::~LogKept() { qInstallMessageHandler(kept_); }

QStringList& LogKept::Lines() {
  static QStringList lines;
  return lines;
}

int LogKept::Count(const QString& part) {
  int count = 0;
  for (const QString& line : std::as_const(Lines())) count += line.contains(part);
  return count;
}
