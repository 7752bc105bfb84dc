/*
 * Turns a path into a local socket address, connects to it, and reads who is at the other end.
 * With waitMs 0, LocalSocketConnect makes a single non-blocking connect, so a full queue returns
 * EAGAIN at once. With a positive waitMs, it connects on a blocking socket whose send timeout
 * bounds the wait. That connect is retried after signals until the deadline passes. The descriptor
 * is then made non-blocking.
 */
#include "platform/localsrv/LocalSocketConnect.h"

#include <QDeadlineTimer>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

bool LocalSocketAddressOf(const QString& path, sockaddr_un& address) {
  const QByteArray name = QFile::encodeName(path);
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  // Zeroing the address leaves sun_path NUL-terminated, which is why a name as long as the array
  // is refused. A NUL inside the name would cut the path short.
  if (name.isEmpty() || name.contains('\0') || size_t(name.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
  return true;
}

namespace {
// A full queue makes a blocking connect wait for room, up to the socket's send timeout.
bool ConnectWaitingAtMost(int fd, const sockaddr_un& address, int waitMs) {
  const QDeadlineTimer deadline(waitMs);
  for (;;) {
    // The timeout is recomputed on each retry from what is left, at least 1 ms, since a zero
    // timeout means waiting forever. Example: 1500 ms left gives {1 s, 500000 µs}.
    const qint64 left = qMax<qint64>(1, deadline.remainingTime());
    const timeval wait{time_t(left / 1000), suseconds_t(left % 1000 * 1000)};
    if (::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait) != 0) return false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
    if (errno != EINTR || deadline.hasExpired()) return false;
  }
}
} // namespace

int LocalSocketConnect(const QString& path, int waitMs) {
  sockaddr_un address;
  if (!LocalSocketAddressOf(path, address)) {
    // Every unusable path reports ENAMETOOLONG, an empty one included.
    errno = ENAMETOOLONG;
    return -1;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (waitMs > 0 ? 0 : SOCK_NONBLOCK), 0);
  if (fd < 0) return -1;
  const bool connected = waitMs > 0 ? ConnectWaitingAtMost(fd, address, waitMs)
                                    : ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (!connected || (waitMs > 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) != 0)) {
    const int error = errno;
    ::close(fd);
    // Restored so the caller sees the connect or fcntl error, not one from close.
    errno = error;
    return -1;
  }
  return fd;
}

long LocalPeerUid(int descriptor) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  // SO_PEERCRED gives the credentials the peer had when the connection was made.
  if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return -1;
  return long(credentials.uid);
}
