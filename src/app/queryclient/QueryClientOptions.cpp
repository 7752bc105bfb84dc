/*
 * Turns tillbridge-query's command line into options and the request line sent to the server. main
 * first decodes argv with Arguments, then Parse splits the options from the positional fields and
 * checks them. RunQueryClient asks RequestLine for the line once it knows the answer path. Nothing
 * is read from the file system; the answer path is only resolved against the current folder.
 */
#include "QueryClientOptions.h"

#include <QDir>
#include <QStringDecoder>

const char* const kQueryClientUsage =
    "usage: tillbridge-query [--socket PATH] [--timeout SECONDS] COMMAND MACHINE ANSWERFILE [PARAM...]\n"
    "  COMMAND     MachineList, PLUList, UPCList, GroupList, FnclList, EmplList,\n"
    "              Available KIND, PollList KIND, Poll POLLID KIND, PLUPrg, UPCPrg\n"
    "              (KIND: 0 PLU, 1 financial, 2 group, 3 time keeping)\n"
    "  MACHINE     the machine's id (\"\" for MachineList)\n"
    "  ANSWERFILE  where the answer is written; - prints it instead\n"
    "  --socket    the server's socket (default: $TILLBRIDGE_QUERY_SOCKET, else the\n"
    "              program's socket in the user's runtime folder)\n"
    "  --timeout   seconds to wait for the answer (default 60)\n"
    "Exit status: 0 answered, 1 refused (the reason on standard error), 2 usage,\n"
    "3 no server or no answer in time.\n";

namespace {
bool HasLineBreak(const QString& text) { return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')); }
} // namespace

std::optional<QStringList> QueryClientOptions::Arguments(int argc, const char* const* argv, QString& error) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) {
    // A fresh decoder for each argument, so hasError tells of that argument alone; the reason
    // quotes the text with the bad bytes already replaced.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    arguments << utf8(QByteArrayView(argv[i]));
    if (utf8.hasError()) {
      error = QStringLiteral("argument %1 ('%2') is not valid UTF-8").arg(i).arg(arguments.last());
      return std::nullopt;
    }
  }
  return arguments;
}

std::optional<QueryClientOptions> QueryClientOptions::Parse(const QStringList& arguments, QString& error) {
  QueryClientOptions options;
  QStringList fields;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    // Options count only before the first field, so a later "--timeout" is taken as a field or
    // parameter.
    if ((a == QLatin1String("--socket") || a == QLatin1String("--timeout")) && fields.isEmpty()) {
      if (i + 1 >= arguments.size()) {
        error = a + QStringLiteral(" needs a value");
        return std::nullopt;
      }
      const QString value = arguments[++i];
      if (a == QLatin1String("--socket")) {
        options.socket = value;
        continue;
      }
      bool ok = false;
      const double seconds = value.toDouble(&ok);
      // More than 0 and up to a day; 2.5 gives 2500 ms, since the product is cut to a whole
      // millisecond.
      if (!ok || seconds <= 0 || seconds > 86400) {
        error = QStringLiteral("--timeout wants seconds, not '%1'").arg(value);
        return std::nullopt;
      }
      options.timeoutMs = int(seconds * 1000);
      continue;
    }
    fields << a;
  }
  if (fields.size() < 3) {
    error = QStringLiteral("a command, a machine and an answer file are needed");
    return std::nullopt;
  }
  for (qsizetype i = 0; i < fields.size(); ++i) {
    // The fields are joined into one line, so a line break in any of them would split the request.
    // A TAB in the command, the machine or the answer file would shift the fields after it, while
    // parameters are joined by TABs anyway.
    if (HasLineBreak(fields[i]) || (i < 3 && fields[i].contains(QLatin1Char('\t')))) {
      error = QStringLiteral("'%1' holds a line break or a TAB").arg(fields[i]);
      return std::nullopt;
    }
  }
  options.command = fields[0];
  options.machineId = fields[1];
  options.print = fields[2] == QLatin1String("-");
  // Made absolute here, so the path the server gets does not depend on the server's own current
  // folder.
  options.answerFile = options.print ? QString() : QDir::current().absoluteFilePath(fields[2]);
  options.params = fields.mid(3);
  return options;
}

QByteArray QueryClientOptions::RequestLine(const QString& answerPath) const {
  // With no parameters the line still ends in a TAB and an empty fourth field; "Poll M1 /a.txt 7
  // 1" becomes "Poll", "M1", "/a.txt", "7", "1" joined by TABs.
  return QStringList{command, machineId, answerPath, params.join(QLatin1Char('\t'))}.join(QLatin1Char('\t')).toUtf8();
}
