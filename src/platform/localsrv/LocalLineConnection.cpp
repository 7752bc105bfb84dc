#include "platform/localsrv/LocalLineConnection.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// What one read takes in; more waiting is read on the next turn of the event loop, so one
// busy client does not hold up the others.
constexpr size_t kConnectionReadChunk = 64 * 1024;
} // namespace

LocalLineConnection::LocalLineConnection(int descriptor, qsizetype lineLimit, int idleMs, LineHandler handler,
                                         QObject* parent)
    : QObject(parent), fd_(descriptor), reader_(new QSocketNotifier(descriptor, QSocketNotifier::Read, this)),
      writer_(new QSocketNotifier(descriptor, QSocketNotifier::Write, this)), framer_(lineLimit),
      idle_(new QTimer(this)), handler_(std::move(handler)) {
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  writer_->setEnabled(false);
  idle_->setSingleShot(true);
  idle_->setInterval(idleMs);
  connect(idle_, &QTimer::timeout, this, &LocalLineConnection::Idle);
  connect(reader_, &QSocketNotifier::activated, this, &LocalLineConnection::Read);
  connect(writer_, &QSocketNotifier::activated, this, &LocalLineConnection::Flush);
  idle_->start();
}

LocalLineConnection::~LocalLineConnection() {
  if (fd_ < 0) return;
  reader_->setEnabled(false);
  writer_->setEnabled(false);
  ::close(fd_);
}

void LocalLineConnection::Read() {
  char bytes[kConnectionReadChunk];
  ssize_t got;
  do
    got = ::recv(fd_, bytes, sizeof bytes, 0);
  while (got < 0 && errno == EINTR);
  if (got > 0) return Hand(QByteArrayView(bytes, got));
  if (got == 0) return PeerDone();
  if (errno != EAGAIN && errno != EWOULDBLOCK) Finish();
}

void LocalLineConnection::Hand(QByteArrayView bytes) {
  idle_->start();
  // The handler may let events in: this connection's next lines wait until it returns.
  reader_->setEnabled(false);
  const QPointer<LocalLineConnection> self(this);
  const LineHandler handler = handler_; // outlives this connection, should it go
  for (const LineFramer::Line& line : framer_.Feed(bytes)) {
    ++awaiting_;
    // A client that went away meanwhile may have taken this connection with it.
    handler(*this, line);
    if (!self) return;
  }
  if (Open()) reader_->setEnabled(true);
}

// The client has closed its end: nothing more comes from it, and what was replied to it
// before goes out first.
void LocalLineConnection::PeerDone() {
  peerDone_ = true;
  reader_->setEnabled(false);
  if (written_ == output_.size()) Finish();
}

void LocalLineConnection::Reply(const QByteArray& text) {
  if (awaiting_ > 0) --awaiting_;
  Send(text.startsWith(kNoticeMark) ? ' ' + text : text);
}

void LocalLineConnection::Notice(const QByteArray& text) { Send(kNoticeMark + text); }

void LocalLineConnection::Send(QByteArray line) {
  if (!Open()) return;
  line += '\n';
  idle_->start();
  if (output_.isEmpty())
    output_ = std::move(line);
  else
    output_ += line;
  if (!writer_->isEnabled()) Flush();
}

void LocalLineConnection::Flush() {
  while (written_ < output_.size()) {
    const ssize_t sent = ::send(fd_, output_.constData() + written_, size_t(output_.size() - written_), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return AwaitRoom();
    if (sent < 0) return Finish(); // the client has gone (EPIPE, ECONNRESET)
    written_ += sent;
    idle_->start(); // a client that reads is not idle
  }
  output_.clear();
  written_ = 0;
  writer_->setEnabled(false);
  if (peerDone_) Finish();
}

// The client has not taken all yet: the rest goes when it has read some.
void LocalLineConnection::AwaitRoom() {
  if (written_ > output_.size() / 2) {
    output_.remove(0, written_);
    written_ = 0;
  }
  writer_->setEnabled(true);
}

void LocalLineConnection::Idle() {
  if (awaiting_ > 0 && !peerDone_) return idle_->start();
  Finish();
}

void LocalLineConnection::Finish() {
  if (fd_ < 0) return;
  reader_->setEnabled(false);
  writer_->setEnabled(false);
  idle_->stop();
  ::close(fd_);
  fd_ = -1;
  output_.clear();
  written_ = 0;
  Q_EMIT Closed();
  deleteLater();
}

void LocalLineReply::Send(const QByteArray& text) const {
  if (connection_) connection_->Reply(text);
}
