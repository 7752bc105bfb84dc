#include "app/query/QueryHandler.h"

#include "app/query/QueryAnswerFile.h"
#include "app/query/QueryCommands.h"
#include "app/query/QueryErrors.h"
#include "app/query/QueryRequest.h"
#include "app/query/QueryService.h"
#include "platform/sys/TBusyFlag.h"
#include "platform/sys/UnattendedWork.h"

#include <QDebug>
#include <QStringDecoder>

namespace {
QueryHandler::Outcome Refused(const QueryRequest& request, const QString& reason) {
  QString text = reason;
  text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return {"ERR " + text.toUtf8(), QStringLiteral("Query \"%1\" for \"%2\" into \"%3\" refused: %4")
                                      .arg(request.command.left(64), request.machineId.left(64), request.outputFile, text)};
}

QString ReasonOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return ExceptionMessage(e);
  } catch (...) {
    return QStringLiteral("Unexpected error");
  }
}

// What refuses a request before it is carried out: nothing is written for it.
void CheckRequest(const QueryRequest& request, bool overlong, bool utf8) {
  if (overlong)
    throw EQueryRequest(QStringLiteral("The request is longer than %1 bytes").arg(QueryService::kRequestLimit));
  if (!utf8) throw EQueryRequest(QStringLiteral("The request is not valid UTF-8"));
  if (!QueryCommands::Known(request.command))
    throw EQueryRequest(QStringLiteral("Unknown command '%1'").arg(request.command));
  QueryAnswerFile::CheckName(request.outputFile);
}

// A request refused on its way leaves an empty answer, so that a client that reads the file
// without looking at the reply finds no other request's data there; the empty answer takes
// the place of the old one as any answer does.
void EmptyAnswer(const QueryRequest& request, const QueryHandler::Wanted& wanted) {
  try {
    QueryAnswerFile::Write(request.outputFile, {}, wanted);
  } catch (const std::exception&) {
    // The refusal already says why; the file cannot be written, or nobody waits for it.
  }
}

// Answers the request without a box on the screen: what would have been shown on the way
// refuses it, ahead of any error that followed from it.
QStringList AnswerUnattended(const QueryRequest& request) {
  const UnattendedWork work;
  std::exception_ptr error;
  QStringList answer;
  try {
    answer = QueryCommands::Answer(request);
  } catch (...) {
    error = std::current_exception();
  }
  if (!work.Problems().isEmpty()) throw EQueryRequest(work.Problems().first());
  if (error) std::rethrow_exception(error);
  return answer;
}

QueryRequest ParseLine(const QByteArray& line, bool& utf8) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QueryRequest request = QueryRequest::Parse(decoder(line));
  utf8 = !decoder.hasError();
  return request;
}
} // namespace

namespace QueryHandler {
Outcome Refusal(const QByteArray& line, const QString& reason) {
  bool utf8 = false;
  return Refused(ParseLine(line, utf8), reason);
}

Outcome Answer(const QByteArray& line, bool overlong, const Wanted& wanted) {
  bool utf8 = false;
  const QueryRequest request = ParseLine(line, utf8);
  try {
    CheckRequest(request, overlong, utf8);
  } catch (...) {
    return Refused(request, ReasonOf(std::current_exception()));
  }
  QStringList answer;
  try {
    answer = AnswerUnattended(request);
  } catch (const EFileBusy&) {
    throw; // nothing was written: the request is tried again, not refused
  } catch (...) {
    EmptyAnswer(request, wanted);
    return Refused(request, ReasonOf(std::current_exception()));
  }
  try {
    // What fails here leaves the file as it was: an empty answer in its place could not be
    // told from an answer that holds nothing.
    QueryAnswerFile::Write(request.outputFile, answer, wanted);
    return {"OK", {}};
  } catch (...) {
    return Refused(request, ReasonOf(std::current_exception()));
  }
}

QByteArray Handle(const QByteArray& line, bool overlong) {
  const Outcome outcome = Answer(line, overlong);
  if (!outcome.refusal.isEmpty()) qWarning().noquote() << outcome.refusal;
  return outcome.reply;
}
} // namespace QueryHandler
