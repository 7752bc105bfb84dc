#pragma once
// The export and the print of a poll right after its read was kept. Both are work nobody
// waits at the screen for: they ask nothing and put up no box. The export writes into the
// report's export file, in the layout that the settings choose ("ExportFormat"/"Format");
// a format outside 0..4 or a file that cannot be opened exports nothing. The print goes to
// the default printer with no dialog. While a session has installed its log, what keeps
// either from being done becomes a line of the session's progress log; otherwise an
// export's error is raised to the caller, and a print's is written to the program's log.
#include <QString>

#include <functional>

class tEcrRpt;

namespace PollAutoExport {
// Nothing is written for an empty file name or a poll that AllPolls does not hold.
void Run(const QString& databaseName, const QString& tableName, qint32 pollId, const QString& exportFile);

// Prints the stored poll on the report's form, zero lines left out as the settings say
// ("Reports"/"Zero Skip"). Raises nothing: a print that fails (no printer, a printer that
// refuses the report) or a message the form would have shown (a poll without rows) is said
// in a line naming the poll, in the program's log and in the session's log.
void Print(tEcrRpt& report, qint32 pollId);

using LogSink = std::function<void(const QString& line)>;
// Sends the lines of the automatic exports and prints to the sink while it lives.
class ScopedLog {
public:
  explicit ScopedLog(LogSink sink);
  ~ScopedLog();
  ScopedLog(const ScopedLog&) = delete;
  ScopedLog& operator=(const ScopedLog&) = delete;

private:
  LogSink previous_;
};
} // namespace PollAutoExport
