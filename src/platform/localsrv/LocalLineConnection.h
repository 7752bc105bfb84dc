#pragma once
// One client's connection to a LocalLineServer: cuts what the client sends into lines,
// hands each on, and sends replies as lines. The server may also send notices, unasked: a
// notice line begins with kNoticeMark, which no reply begins with, so a client waiting for
// its answer passes over them. A connection that stays silent past the
// idle time, with no request of its own waiting for an answer, is closed.
//
// Replies the client does not take at once wait in the connection, in order, and go out as
// it reads. When the client closes its end, what was replied before still goes out while it
// reads; replies after that are dropped. An idle close drops what still waits.
#include "platform/localsrv/LineFramer.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QSocketNotifier;
class QTimer;

class LocalLineConnection : public QObject {
  Q_OBJECT
public:
  using LineHandler = std::function<void(LocalLineConnection&, const LineFramer::Line&)>;

  // Takes the connected descriptor over.
  LocalLineConnection(int descriptor, qsizetype lineLimit, int idleMs, LineHandler handler, QObject* parent);
  ~LocalLineConnection() override;

  static constexpr char kNoticeMark = '!';

  // Sends the text and an LF; counts one awaited answer as given. A reply that would begin
  // with the notice mark gets a space in front.
  void Reply(const QByteArray& text);
  // Sends kNoticeMark, the text and an LF; no answer is counted.
  void Notice(const QByteArray& text);
  int Awaiting() const { return awaiting_; }
  // The client is there and takes replies.
  bool Open() const { return fd_ >= 0 && !peerDone_; }

Q_SIGNALS:
  // Once, when the descriptor is closed; the connection then deletes itself.
  void Closed();

private:
  void Read();
  void Hand(QByteArrayView bytes);
  void PeerDone();
  void Idle();
  void Send(QByteArray line);
  void Flush();
  void AwaitRoom();
  void Finish();

  int fd_;
  QSocketNotifier* reader_;
  QSocketNotifier* writer_;
  LineFramer framer_;
  QTimer* idle_;
  LineHandler handler_;
  QByteArray output_; // waiting to be sent, from written_ on
  qsizetype written_ = 0;
  int awaiting_ = 0;
  bool peerDone_ = false;
};

// A reply to one request, sent later; dropped when the client has gone in between.
class LocalLineReply {
public:
  LocalLineReply() = default;
  explicit LocalLineReply(LocalLineConnection& connection) : connection_(&connection) {}
  void Send(const QByteArray& text) const;
  bool Connected() const { return connection_ && connection_->Open(); }

private:
  QPointer<LocalLineConnection> connection_;
};
