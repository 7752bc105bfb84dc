/*
 * Runs the export and the print of a freshly kept poll and routes what stops them through one
 * shared sink that a ScopedLog installs and later restores. Run writes the poll through PollExport
 * and either hands an error to the sink or rethrows it. Print collects the messages the unattended
 * print would have shown, plus its failure, then writes each line to the program's log and passes
 * it to the sink.
 */
#include "model/PollAutoExport.h"

#include "model/PollExport.h"
#include "model/ZeroSkip.h"
#include "model/tEcrRpt.h"
#include "platform/sys/Exception.h"
#include "platform/sys/UnattendedWork.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/SettingsKeys.h"
#include "store/settings/TUtRegIni.h"

#include <QDebug>

namespace {
// A function-local static, so every call and every ScopedLog share the one sink; it is empty until
// a ScopedLog installs one.
PollAutoExport::LogSink& Sink() {
  static PollAutoExport::LogSink sink;
  return sink;
}

bool ReadZeroSkip() {
  return OpenSettingsFile(QString::fromLatin1(SettingsKeys::Reports::Section))
      ->ReadBoolean(QString::fromLatin1(SettingsKeys::Reports::ZeroSkip.Key), SettingsKeys::Reports::ZeroSkip.Default);
}

// The lines of a print: what the form would have shown, then why it did not print.
QStringList PrintLines(tEcrRpt& report, qint32 pollId) {
  const QString poll = QStringLiteral("%1 (Poll Id %2)").arg(report.GetRptName()).arg(pollId);
  QString failure;
  const UnattendedWork unattended; // a box would hold up every line until someone came
  try {
    // The global ZeroSkip is read from the settings right before each print, so a change to
    // "Reports"/"Zero Skip" applies to the next poll printed.
    ZeroSkip = ReadZeroSkip();
    report.Present(true, pollId);
  } catch (const Exception& e) {
    failure = poll + QStringLiteral(" was not printed: ") + e.Message();
  }
  QStringList lines;
  for (const QString& message : unattended.Messages()) lines << poll + QStringLiteral(": ") + message;
  if (!failure.isEmpty()) lines << failure;
  return lines;
}
} // namespace

namespace PollAutoExport {
void Run(const QString& databaseName, const QString& tableName, qint32 pollId, const QString& exportFile) {
  if (exportFile.isEmpty() || pollId <= 0) return;
  try {
    const int format = PollExport::FormatSetting();
    PollExport::WritePoll(databaseName, tableName, pollId, format, PollExport::OpenOutput(exportFile));
  } catch (const Exception& e) {
    // With no sink installed, the error reaches the caller unchanged.
    if (!Sink()) throw;
    Sink()(QStringLiteral("Export Failed: ") + e.Message());
  }
}

void Print(tEcrRpt& report, qint32 pollId) {
  for (const QString& line : PrintLines(report, pollId)) {
    qWarning().noquote() << line;
    if (Sink()) Sink()(line);
  }
}

// std::exchange installs the new sink and keeps the one it replaced, which the destructor puts
// back, so nested logs unwind in reverse order.
ScopedLog::ScopedLog(LogSink sink) : previous_(std::exchange(Sink(), std::move(sink))) {}
ScopedLog::~ScopedLog() { Sink() = std::move(previous_); }
} // namespace PollAutoExport
