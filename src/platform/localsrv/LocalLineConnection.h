#pragma once
// One client's connection to a LocalLineServer: cuts what the client sends into lines,
// hands each on, and sends replies as lines. The server may also send notices, unasked: a
// notice line begins with kNoticeMark, which no reply begins with, so a client waiting for
// its answer passes over them.
//
// Whatever the client does, a connection holds little: it hands on one line per turn of
// the event loop, and while kAwaitLimit of its lines wait for their replies, or
// kUnsentLimit bytes of replies wait for the client to read them, it hands on nothing and
// reads nothing more (the client's further writes wait in the system). A connection that
// stays silent past the idle time, with no request of its own waiting for an answer, is
// closed.
//
// Replies the client does not take at once wait in the connection, in order, and go out as
// it reads. When the client closes its sending end, the lines it sent before are still
// handed on and their replies go out; then the connection closes. A client that has gone
// altogether leaves nothing to do: its lines not yet handed on are dropped, and so are
// replies to it. An idle close drops what still waits.
#include "platform/localsrv/LineFramer.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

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
  static constexpr int kAwaitLimit = 4;
  static constexpr qsizetype kUnsentLimit = 64 * 1024;

  // Sends the text and an LF; counts one awaited answer as given. A reply that would begin
  // with the notice mark gets a space in front.
  void Reply(const QByteArray& text);
  // Sends kNoticeMark, the text and an LF, unless the client has said it is done; no
  // answer is counted.
  void Notice(const QByteArray& text);
  int Awaiting() const { return awaiting_; }
  // Bytes of replies and notices the client has not taken yet.
  qsizetype Unsent() const { return output_.size() - written_; }
  // The client is there to take replies: the connection is open and the client has not
  // gone altogether (it may have closed its sending end).
  bool Open() const;

Q_SIGNALS:
  // Once, when the descriptor is closed; the connection then deletes itself.
  void Closed();

private:
  void Read();
  void HandNext();
  std::optional<LineFramer::Line> NextLine();
  bool Pending() const { return !ready_.isEmpty() || inputAt_ < input_.size(); }
  bool Backlogged() const { return awaiting_ >= kAwaitLimit || Unsent() >= kUnsentLimit; }
  void Resume();
  void PeerDone();
  bool HungUp() const;
  void Idle();
  void Send(QByteArray line);
  void Flush();
  void AwaitRoom();
  void FinishIfDone();
  void Finish();

  int fd_;
  QSocketNotifier* reader_;
  QSocketNotifier* writer_;
  LineFramer framer_;
  QTimer* idle_;
  QTimer* turn_; // hands on the next line on a later turn of the event loop
  LineHandler handler_;
  QByteArray input_; // received and not yet framed, from inputAt_ on
  qsizetype inputAt_ = 0;
  QList<LineFramer::Line> ready_; // framed, not yet handed on
  QByteArray output_;             // waiting to be sent, from written_ on
  qsizetype written_ = 0;
  int awaiting_ = 0;
  bool handing_ = false; // a line is with the handler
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
