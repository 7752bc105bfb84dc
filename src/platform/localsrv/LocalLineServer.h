#pragma once
// A local socket server for requests and replies that are lines of text. Only the user
// who runs it can connect: the socket lives in a folder of the user's own that no one
// else may write to, it is made readable and writable by the user alone, and a
// connection from a process of any other user is closed at once. Runs on the
// thread that makes it (the GUI thread); requests arrive as events there.
//
// It keeps listening whatever befalls a connection: one past the connection limit is
// closed at once, and one it cannot take for want of descriptors waits in the queue while
// the server tries again now and then. Both are logged, once a spell.
#include "platform/localsrv/LineFramer.h"
#include "platform/localsrv/LocalLineConnection.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class LocalListenSocket;
class QSocketNotifier;
class QTimer;

class LocalLineServer : public QObject {
  Q_OBJECT
public:
  struct Request {
    QByteArray line;
    bool overlong = false; // line holds only the first LineLimit() bytes
    LocalLineReply reply;
  };
  using Handler = std::function<void(const Request&)>;

  // Clients come and go for one request or a few, and are answered one at a time, so even
  // a busy shop has a handful open at once; a hundred at once are answered in turn. The
  // limit keeps a runaway client from taking the descriptors the register lines need.
  static constexpr int kConnectionLimit = 256;

  // Lines longer than the limit reach the handler cut and marked over-long.
  LocalLineServer(qsizetype lineLimit, Handler handler, QObject* parent = nullptr);
  ~LocalLineServer() override;

  // Listens at the path. Its folder is made (for the user alone) when it is missing; a
  // folder of another user's or one that others may write to is refused (ELocalServer).
  // A socket file left behind by a server that is gone is replaced; one that a live server
  // answers at is not (ELocalServer), nor is a path that cannot be bound.
  void Listen(const QString& path);
  void Close();
  // Sends the text as a notice line to every client connected now.
  void Notify(const QByteArray& text);
  QString Path() const;
  int Connections() const { return connections_; }
  qsizetype LineLimit() const { return lineLimit_; }
  // Connections past the limit are refused.
  void SetConnectionLimit(int limit) { connectionLimit_ = limit; }

Q_SIGNALS:
  void ClientConnected();

private:
  void Accept();
  void PauseAccepting(int error);
  void Refuse(int descriptor);
  void Take(int descriptor);
  void Closed();

  qsizetype lineLimit_;
  Handler handler_;
  std::unique_ptr<LocalListenSocket> socket_;
  QSocketNotifier* waiting_ = nullptr;
  QTimer* retry_;
  int connections_ = 0;
  int connectionLimit_ = kConnectionLimit;
  bool acceptFailing_ = false;
  int refused_ = 0; // since the limit was last reached
};
