#pragma once
// The query server the program runs for other programs on the same computer: a local
// socket in the user's runtime folder, reachable by the user alone, on the GUI thread.
// Requests are answered one at a time, in the order they arrive, one a turn of the event
// loop; one that comes while another is answered (it waits for the machine file, say) is
// queued behind it. One that finds a file busy (the machine file held under a message box,
// say) is tried again shortly, ahead of those queued behind it. A request whose client has
// gone by its turn is dropped, and an answer whose client went while it was made is not
// written. Refused requests are logged a burst at a time
// (QueryRefusalLog).
#include "platform/localsrv/LocalLineServer.h"

#include <QObject>
#include <QString>
#include <deque>
#include <memory>

class QTimer;
class QueryRefusalLog;

class QueryServer : public QObject {
  Q_OBJECT
public:
  // Starts the server at the service's socket (see QueryService), owned by the owner.
  // When the server cannot start (another instance of the program holds the socket, or
  // the user has no runtime folder of their own), that is logged with the reason and the
  // program goes on without it.
  static QueryServer* Start(QObject* owner);

  // A server at the path; ELocalServer when it cannot listen there.
  explicit QueryServer(const QString& path, QObject* parent = nullptr);
  ~QueryServer() override;

  QString Path() const { return server_->Path(); }
  // Tells every connected client the text as a notice line (the main window's activation
  // notice); a client waiting for its answer passes over it.
  void Notice(const QString& text) { server_->Notify(text.toUtf8()); }
  int Answered() const { return answered_; }
  // While a reason is set, every request is refused with it when its turn comes, before
  // anything is read or written: the program cannot answer now (its start-up has not
  // ended). An empty reason lets the requests be answered again.
  void RefuseAll(const QString& reason) { refusing_ = reason; }
  // Requests received and not answered yet.
  qsizetype Queued() const { return qsizetype(queue_.size()); }
  // Clients connected now.
  int Connections() const { return server_->Connections(); }

Q_SIGNALS:
  void ClientConnected();

private:
  void Take(const LocalLineServer::Request& request);
  void AnswerNext();
  void Answer(const LocalLineServer::Request& request);

  std::unique_ptr<LocalLineServer> server_;
  std::deque<LocalLineServer::Request> queue_;
  QTimer* turn_;
  QueryRefusalLog* refusals_;
  QString refusing_;
  bool handling_ = false;
  int answered_ = 0;
};
