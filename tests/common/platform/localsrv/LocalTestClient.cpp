/*
 * Wraps a connected local-socket descriptor for tests. It sends either with a bounded wait or
 * without waiting, and collects what arrives into received_ through Take. Take reads whatever is
 * readable now and sets closed_ at the end of the stream or on an error. Received, ReadLine and
 * Closed each call Take first, so each look includes bytes that arrived since the last one;
 * ReadLine removes the line it returns, while Received leaves the buffer as it is. OnReadyRead
 * drives the same Take from the event loop.
 */
#include "LocalTestClient.h"

#include "platform/localsrv/LocalSocketConnect.h"

#include <QSocketNotifier>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// fd_ stays negative when the connection fails; Connected reports it, and every method below then
// does nothing.
LocalTestClient::LocalTestClient(const QString& path) : fd_(LocalSocketConnect(path, 0)) {}

LocalTestClient::~LocalTestClient() {
  delete notifier_;
  if (fd_ >= 0) ::close(fd_);
}

bool LocalTestClient::Send(const QByteArray& bytes) {
  qsizetype done = 0;
  while (fd_ >= 0 && done < bytes.size()) {
    // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising SIGPIPE in
    // the test process.
    const ssize_t sent = ::send(fd_, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
    if (sent >= 0) {
      done += sent;
      continue;
    }
    pollfd room{fd_, POLLOUT, 0};
    // EINTR retries at once; EAGAIN waits up to 5 s for room and then retries; any other error, or
    // a poll that times out, gives false.
    if (errno != EINTR && (errno != EAGAIN || ::poll(&room, 1, 5000) <= 0)) return false;
  }
  // An empty byte array gives true; an unconnected client with bytes to send gives false.
  return done == bytes.size();
}

qsizetype LocalTestClient::SendSome(const QByteArray& bytes) {
  qsizetype done = 0;
  while (fd_ >= 0 && done < bytes.size()) {
    // MSG_DONTWAIT stops at the first full buffer, so the count may be short of bytes.size().
    const ssize_t sent = ::send(fd_, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0)
      done += sent;
    else if (sent < 0 && errno != EINTR)
      break;
  }
  return done;
}

void LocalTestClient::Take() {
  char bytes[64 * 1024];
  while (fd_ >= 0 && !closed_) {
    const ssize_t got = ::recv(fd_, bytes, sizeof bytes, 0);
    if (got > 0) {
      received_.append(bytes, got);
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      closed_ = true;
    } else if (errno == EAGAIN) {
      // EAGAIN means nothing more is readable at the moment, so the loop returns without waiting.
      break;
    }
  }
}

QByteArray LocalTestClient::Received() {
  Take();
  return received_;
}

QByteArray LocalTestClient::ReadLine() {
  Take();
  const qsizetype lf = received_.indexOf('\n');
  if (lf < 0) return {};
  // For example, a buffer of "OK\nMO" returns "OK\n" and keeps "MO" for a later call.
  const QByteArray line = received_.first(lf + 1);
  received_.remove(0, lf + 1);
  return line;
}

bool LocalTestClient::Closed() {
  Take();
  return closed_;
}

void LocalTestClient::ShutdownSending() { ::shutdown(fd_, SHUT_WR); }

void LocalTestClient::OnReadyRead(std::function<void()> call) {
  onReadyRead_ = std::move(call);
  // The notifier is made only once; later calls just replace the callback. Without a connection no
  // notifier is made.
  if (notifier_ || fd_ < 0) return;
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read);
  QObject::connect(notifier_, &QSocketNotifier::activated, [this] {
    const qsizetype before = received_.size();
    Take();
    // After the end of the stream the descriptor stays readable, so the notifier is turned off to
    // stop it firing again and again.
    if (closed_) notifier_->setEnabled(false);
    // The callback runs only when bytes were added or the end arrived, not on every activation.
    if (received_.size() != before || closed_) onReadyRead_();
  });
}
