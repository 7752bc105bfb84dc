#include "platform/localsrv/LocalLineConnection.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// What one read takes in; it is read only once every line of the one before was handed on.
constexpr size_t kConnectionReadChunk = 64 * 1024;
} // namespace

LocalLineConnection::LocalLineConnection(int descriptor, qsizetype lineLimit, int idleMs, LineHandler handler,
                                         QObject* parent)
    : QObject(parent), fd_(descriptor), reader_(new QSocketNotifier(descriptor, QSocketNotifier::Read, this)),
      writer_(new QSocketNotifier(descriptor, QSocketNotifier::Write, this)), framer_(lineLimit),
      idle_(new QTimer(this)), turn_(new QTimer(this)), handler_(std::move(handler)) {
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  writer_->setEnabled(false);
  idle_->setSingleShot(true);
  idle_->setInterval(idleMs);
  turn_->setSingleShot(true);
  turn_->setInterval(0);
  connect(idle_, &QTimer::timeout, this, &LocalLineConnection::Idle);
  connect(turn_, &QTimer::timeout, this, &LocalLineConnection::HandNext);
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

bool LocalLineConnection::Open() const { return fd_ >= 0 && !HungUp(); }

// Reads only when every line read before has been handed on.
void LocalLineConnection::Read() {
  char bytes[kConnectionReadChunk];
  ssize_t got;
  do
    got = ::recv(fd_, bytes, sizeof bytes, 0);
  while (got < 0 && errno == EINTR);
  if (got > 0) {
    idle_->start();
    input_.append(bytes, got);
    return HandNext();
  }
  if (got == 0) return PeerDone();
  if (errno != EAGAIN && errno != EWOULDBLOCK) Finish();
}

// The next whole (or over-long) line, framed from what was read; nothing when the rest is
// only the start of a line, which the framer keeps.
std::optional<LineFramer::Line> LocalLineConnection::NextLine() {
  while (ready_.isEmpty() && inputAt_ < input_.size()) {
    const qsizetype lf = input_.indexOf('\n', inputAt_);
    const qsizetype end = lf < 0 ? input_.size() : lf + 1;
    ready_ += framer_.Feed(QByteArrayView(input_).sliced(inputAt_, end - inputAt_));
    inputAt_ = end;
  }
  if (inputAt_ == input_.size()) {
    input_.clear();
    inputAt_ = 0;
  }
  if (ready_.isEmpty()) return std::nullopt;
  return ready_.takeFirst();
}

// Hands on one line, if there is room; the next goes on a later turn of the event loop, so
// that a client that sends many at once holds up neither the others nor the program.
void LocalLineConnection::HandNext() {
  if (fd_ < 0 || handing_) return;
  reader_->setEnabled(false);
  if (Backlogged()) return; // Resume comes back when a reply is given or taken
  if (std::optional<LineFramer::Line> line = NextLine()) {
    ++awaiting_;
    // The handler may let events in: this connection's next lines wait until it returns.
    handing_ = true;
    const QPointer<LocalLineConnection> self(this);
    const LineHandler handler = handler_; // outlives this connection, should it go
    handler(*this, *line);
    // A client that went away meanwhile may have taken this connection with it.
    if (!self) return;
    handing_ = false;
    if (fd_ < 0) return;
  }
  Resume();
}

// Goes on after a line was handed on, a reply given or one taken by the client.
void LocalLineConnection::Resume() {
  if (fd_ < 0 || handing_) return;
  if (Backlogged()) {
    reader_->setEnabled(false);
    return;
  }
  if (Pending()) return turn_->start();
  if (peerDone_) return FinishIfDone();
  reader_->setEnabled(true);
}

// The client has closed its end. When it has gone altogether, nothing it asked for is
// wanted any more; when it only closed its sending end, its requests are answered first.
void LocalLineConnection::PeerDone() {
  peerDone_ = true;
  reader_->setEnabled(false);
  if (HungUp()) return Finish();
  FinishIfDone();
}

bool LocalLineConnection::HungUp() const {
  pollfd state{fd_, 0, 0};
  return ::poll(&state, 1, 0) > 0 && (state.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void LocalLineConnection::Reply(const QByteArray& text) {
  if (awaiting_ > 0) --awaiting_;
  Send(text.startsWith(kNoticeMark) ? ' ' + text : text);
  Resume();
}

void LocalLineConnection::Notice(const QByteArray& text) {
  if (!peerDone_) Send(kNoticeMark + text);
}

void LocalLineConnection::Send(QByteArray line) {
  if (fd_ < 0) return;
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
  Resume();
}

// The client has not taken all yet: the rest goes when it has read some.
void LocalLineConnection::AwaitRoom() {
  if (written_ > output_.size() / 2) {
    output_.remove(0, written_);
    written_ = 0;
  }
  writer_->setEnabled(true);
  Resume();
}

void LocalLineConnection::FinishIfDone() {
  if (peerDone_ && awaiting_ == 0 && !Pending() && Unsent() == 0) Finish();
}

void LocalLineConnection::Idle() {
  if (awaiting_ > 0) return idle_->start();
  Finish();
}

void LocalLineConnection::Finish() {
  if (fd_ < 0) return;
  reader_->setEnabled(false);
  writer_->setEnabled(false);
  idle_->stop();
  turn_->stop();
  ::close(fd_);
  fd_ = -1;
  input_.clear();
  inputAt_ = 0;
  ready_.clear();
  output_.clear();
  written_ = 0;
  Q_EMIT Closed();
  deleteLater();
}

void LocalLineReply::Send(const QByteArray& text) const {
  if (connection_) connection_->Reply(text);
}
