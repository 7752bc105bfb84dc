#include "app/query/QueryHandler.h"

#include "app/query/QueryAnswerFile.h"
#include "app/query/QueryCommands.h"
#include "app/query/QueryErrors.h"
#include "app/query/QueryRequest.h"
#include "app/query/QueryService.h"
#include "platform/sys/TBusyFlag.h"

#include <QDebug>

namespace {
QByteArray Refuse(const QueryRequest& request, const QString& reason) {
  QString text = reason;
  text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  qWarning().noquote() << QStringLiteral("Query \"%1\" for \"%2\" into \"%3\" refused: %4")
                              .arg(request.command.left(64), request.machineId.left(64), request.outputFile, text);
  return "ERR " + text.toUtf8();
}

// A refused request leaves an empty answer, so that a client that reads the file without
// looking at the reply finds no other request's data there; the empty answer takes the
// place of the old one as any answer does. A name that is refused, or that an over-long
// line may have cut short, is left alone.
void EmptyAnswer(const QueryRequest& request, bool overlong) {
  if (overlong) return;
  try {
    QueryAnswerFile::Write(request.outputFile, {});
  } catch (const std::exception&) {
    // The refusal already says why; the name was refused or cannot be written.
  }
}

QStringList Answer(const QueryRequest& request, bool overlong) {
  if (overlong)
    throw EQueryRequest(QStringLiteral("The request is longer than %1 bytes").arg(QueryService::kRequestLimit));
  QueryAnswerFile::CheckName(request.outputFile);
  return QueryCommands::Answer(request);
}
} // namespace

namespace QueryHandler {
QByteArray Handle(const QByteArray& line, bool overlong) {
  const QueryRequest request = QueryRequest::Parse(QString::fromUtf8(line));
  try {
    const QStringList answer = Answer(request, overlong);
    QueryAnswerFile::Write(request.outputFile, answer);
    return "OK";
  } catch (const EFileBusy&) {
    throw; // the request is tried again, not refused
  } catch (const std::exception& e) {
    EmptyAnswer(request, overlong);
    return Refuse(request, ExceptionMessage(e));
  } catch (...) {
    EmptyAnswer(request, overlong);
    return Refuse(request, QStringLiteral("Unexpected error"));
  }
}
} // namespace QueryHandler
