/*
 * Binds a non-blocking local stream socket at a path and listens there, with the socket file
 * readable and writable by its user alone from the start. The constructor records the bound file's
 * device and inode. The destructor uses them to remove the file only while it is still the one
 * this object bound. Accept hands out each waiting connection as a non-blocking descriptor.
 */
#include "platform/localsrv/LocalListenSocket.h"

#include "platform/localsrv/LocalSocketConnect.h"
#include "platform/localsrv/LocalSrvErrors.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
ELocalServer ListenError(const QString& path, const QString& reason) {
  return ELocalServer(QStringLiteral("Cannot listen at %1: %2").arg(path, reason));
}

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }
} // namespace

LocalListenSocket::LocalListenSocket(const QString& path, int backlog) : path_(path) {
  sockaddr_un address;
  if (!LocalSocketAddressOf(path, address)) throw ListenError(path, QStringLiteral("not a usable socket path"));
  const QByteArray name = QFile::encodeName(path);
  struct stat found {};
  // lstat does not follow a link, so only a socket file itself is removed; a regular file or a
  // link stays in place, and bind then fails on it.
  if (::lstat(name.constData(), &found) == 0 && S_ISSOCK(found.st_mode)) ::unlink(name.constData());
  fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) throw ListenError(path, SystemError(errno));
  // The socket file takes the socket's own mode, so it is the user's alone from the start.
  if (::fchmod(fd_, S_IRUSR | S_IWUSR) != 0 ||
      ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, backlog) != 0) {
    // errno is saved first because close may overwrite it before the message is built.
    const int error = errno;
    ::close(fd_);
    throw ListenError(path, SystemError(error));
  }
  struct stat bound {};
  // Device and inode together name this very file, whatever later happens to the path.
  if (::lstat(name.constData(), &bound) == 0) {
    device_ = bound.st_dev;
    inode_ = bound.st_ino;
  }
}

LocalListenSocket::~LocalListenSocket() {
  ::close(fd_);
  const QByteArray name = QFile::encodeName(path_);
  struct stat now {};
  // A server that has since bound its own socket at the same path has a different inode, so its
  // file is left alone.
  if (::lstat(name.constData(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_) ::unlink(name.constData());
}

int LocalListenSocket::Accept() const { return ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC); }
