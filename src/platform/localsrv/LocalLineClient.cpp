#include "platform/localsrv/LocalLineClient.h"

#include "platform/localsrv/LineFramer.h"
#include "platform/localsrv/LocalLineConnection.h"
#include "platform/localsrv/LocalSocketConnect.h"
#include "platform/localsrv/LocalSocketPath.h"
#include "platform/localsrv/LocalSrvErrors.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString ClientSystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// At least 1 ms; the longest a wait can be when there is no deadline.
int ClientRemainingMs(const QDeadlineTimer& deadline) {
  if (deadline.isForever()) return std::numeric_limits<int>::max();
  return int(std::clamp<qint64>(deadline.remainingTime(), 1, std::numeric_limits<int>::max()));
}

class ClientDescriptor {
public:
  explicit ClientDescriptor(int fd) : fd_(fd) {}
  ~ClientDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  ClientDescriptor(const ClientDescriptor&) = delete;
  ClientDescriptor& operator=(const ClientDescriptor&) = delete;
  int fd() const { return fd_; }

private:
  int fd_;
};

// Waits until the descriptor is ready for the events; false with errno set when it is not
// by the deadline (ETIMEDOUT) or the wait fails.
bool ClientAwait(int fd, short events, const QDeadlineTimer& deadline) {
  for (;;) {
    pollfd ready{fd, events, 0};
    const int n = ::poll(&ready, 1, ClientRemainingMs(deadline));
    if (n > 0) return true;
    if (n == 0 && deadline.hasExpired()) {
      errno = ETIMEDOUT;
      return false;
    }
    if (n < 0 && errno != EINTR) return false;
  }
}

void ClientSend(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t sent = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
    if (sent >= 0)
      done += sent;
    else if (errno != EINTR && !((errno == EAGAIN || errno == EWOULDBLOCK) && ClientAwait(fd, POLLOUT, deadline)))
      throw ELocalClient(QStringLiteral("The request could not be sent: ") + ClientSystemError(errno));
  }
}

// What the server sends next, waiting for it until the deadline; empty when it has closed.
QByteArray ClientReceive(int fd, const QDeadlineTimer& deadline, int timeoutMs) {
  char bytes[16 * 1024];
  for (;;) {
    const ssize_t got = ::recv(fd, bytes, sizeof bytes, 0);
    if (got >= 0) return QByteArray(bytes, got);
    if (errno == ECONNRESET) return {};
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK)
      throw ELocalClient(QStringLiteral("The answer could not be read: ") + ClientSystemError(errno));
    if (!ClientAwait(fd, POLLIN, deadline)) {
      if (errno == ETIMEDOUT) throw ELocalClient(QStringLiteral("No answer within %1 ms").arg(timeoutMs));
      throw ELocalClient(QStringLiteral("The answer could not be read: ") + ClientSystemError(errno));
    }
  }
}

// A request goes only to a socket of the user's own, in a folder no one else may write to:
// anywhere else another user could have put a server of theirs.
void ClientCheckPlace(const QString& path) {
  const QString why = LocalSocketPath::WhyNotPrivate(QFileInfo(path).absolutePath());
  if (!why.isEmpty()) throw ELocalClient(QStringLiteral("The server at %1 is not trusted: %2").arg(path, why));
  struct stat found {};
  if (::lstat(QFile::encodeName(path).constData(), &found) != 0 || !S_ISSOCK(found.st_mode))
    throw ELocalClient(QStringLiteral("The server at %1 is not trusted: it is not a socket").arg(path));
  if (found.st_uid != ::geteuid())
    throw ELocalClient(QStringLiteral("The server at %1 is not trusted: the socket belongs to another user").arg(path));
}
} // namespace

namespace LocalLineClient {
QByteArray Ask(const QString& path, const QByteArray& line, int timeoutMs, qsizetype replyLimit) {
  if (line.contains('\n')) throw ELocalClient(QStringLiteral("A request is one line"));
  const QDeadlineTimer deadline(timeoutMs);
  if (!QFileInfo::exists(path)) throw ELocalClient(QStringLiteral("No server is running at ") + path);
  ClientCheckPlace(path);
  const ClientDescriptor socket(LocalSocketConnect(path, ClientRemainingMs(deadline)));
  if (socket.fd() < 0) {
    // EAGAIN: its queue stayed full until the deadline.
    const int error = errno == EAGAIN ? ETIMEDOUT : errno;
    throw ELocalClient(QStringLiteral("Cannot reach the server at %1: %2").arg(path, ClientSystemError(error)));
  }
  if (LocalPeerUid(socket.fd()) != long(::geteuid()))
    throw ELocalClient(QStringLiteral("The server at %1 is not trusted: it runs as another user").arg(path));
  ClientSend(socket.fd(), line + '\n', deadline);
  LineFramer framer(replyLimit);
  for (;;) {
    const QByteArray bytes = ClientReceive(socket.fd(), deadline, timeoutMs);
    if (bytes.isEmpty()) throw ELocalClient(QStringLiteral("The server closed the connection without an answer"));
    for (const LineFramer::Line& reply : framer.Feed(bytes)) {
      if (reply.text.startsWith(LocalLineConnection::kNoticeMark)) continue; // a notice, not the answer
      if (reply.overlong) throw ELocalClient(QStringLiteral("The answer is longer than %1 bytes").arg(replyLimit));
      return reply.text;
    }
  }
}
} // namespace LocalLineClient
