#include "app/query/QueryServer.h"

#include "app/query/QueryHandler.h"
#include "app/query/QueryService.h"
#include "platform/sys/Exception.h"
#include "platform/sys/ScopeGuard.h"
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
                                                [this](const LocalLineServer::Request& r) { Take(r); })) {
  connect(server_.get(), &LocalLineServer::ClientConnected, this, &QueryServer::ClientConnected);
  server_->Listen(path);
}

QueryServer::~QueryServer() = default;

void QueryServer::Take(const LocalLineServer::Request& request) {
  queue_.push_back(request);
  Drain();
}

void QueryServer::Drain() {
  // A request that arrives while one is handled (an answer that lets events in) or tried
  // again waits its turn.
  if (handling_ || retryDue_) return;
  handling_ = true;
  const auto handled = OnScopeExit([this] { handling_ = false; });
  while (!queue_.empty()) {
    const LocalLineServer::Request& next = queue_.front();
    try {
      next.reply.Send(QueryHandler::Handle(next.line, next.overlong));
    } catch (const EFileBusy&) {
      // Held further down the stack, the file is free only once this returns.
      retryDue_ = true;
      QTimer::singleShot(TimingMs("QueryBusyRetry", 100), this, [this] {
        retryDue_ = false;
        Drain();
      });
      return;
    }
    queue_.pop_front();
    ++answered_;
  }
}
