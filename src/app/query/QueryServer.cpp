#include "app/query/QueryServer.h"

#include "app/query/QueryHandler.h"
#include "app/query/QueryRefusalLog.h"
#include "app/query/QueryService.h"
#include "platform/sys/Exception.h"
#include "platform/sys/TBusyFlag.h"
#include "platform/sys/TimingProfile.h"

#include <QDebug>
#include <QTimer>

QueryServer* QueryServer::Start(QObject* owner) {
  try {
    return new QueryServer(QueryService::SocketPath(), owner);
  } catch (const std::exception& e) {
    qWarning().noquote() << QStringLiteral("The query server did not start: ") + ExceptionMessage(e);
    return nullptr;
  }
}

QueryServer::QueryServer(const QString& path, QObject* parent)
    : QObject(parent),
      server_(std::make_unique<LocalLineServer>(QueryService::kRequestLimit,
                                                [this](const LocalLineServer::Request& r) { Take(r); })),
      turn_(new QTimer(this)), refusals_(new QueryRefusalLog(this)) {
  turn_->setSingleShot(true);
  connect(turn_, &QTimer::timeout, this, &QueryServer::AnswerNext);
  connect(server_.get(), &LocalLineServer::ClientConnected, this, &QueryServer::ClientConnected);
  server_->Listen(path);
}

QueryServer::~QueryServer() = default;

void QueryServer::Take(const LocalLineServer::Request& request) {
  // A request that arrives while one is answered (its wait lets events in), or behind
  // others, waits its turn.
  if (handling_ || !queue_.empty()) {
    queue_.push_back(request);
    if (!turn_->isActive()) turn_->start(0); // a retry already due keeps its time
    return;
  }
  Answer(request);
}

// A turn: the first waiting request whose client is still there.
void QueryServer::AnswerNext() {
  if (handling_) return;
  while (!queue_.empty()) {
    const LocalLineServer::Request next = queue_.front();
    queue_.pop_front();
    if (next.reply.Connected()) return Answer(next);
    // Nobody waits for this answer any more.
  }
}

void QueryServer::Answer(const LocalLineServer::Request& request) {
  // Nobody waits for it (the client sent it and went): it is not carried out.
  if (!request.reply.Connected()) {
    if (!queue_.empty()) turn_->start(0);
    return;
  }
  handling_ = true;
  QueryHandler::Outcome outcome;
  try {
    // A client that gives up while its answer is made leaves no file behind.
    const LocalLineReply reply = request.reply;
    outcome = refusing_.isEmpty()
                  ? QueryHandler::Answer(request.line, request.overlong, [reply] { return reply.Connected(); })
                  : QueryHandler::Refusal(request.line, refusing_);
  } catch (const EFileBusy&) {
    // Held further down the stack, the file is free only once this returns.
    handling_ = false;
    queue_.push_front(request);
    return turn_->start(TimingMs("QueryBusyRetry", 100));
  }
  if (!outcome.refusal.isEmpty()) refusals_->Refused(outcome.refusal);
  request.reply.Send(outcome.reply);
  ++answered_;
  handling_ = false;
  if (!queue_.empty()) turn_->start(0);
}
