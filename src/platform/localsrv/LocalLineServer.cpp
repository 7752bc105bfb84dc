#include "platform/localsrv/LocalLineServer.h"

#include "platform/localsrv/LocalListenSocket.h"
#include "platform/localsrv/LocalSocketConnect.h"
#include "platform/localsrv/LocalSocketPath.h"
#include "platform/localsrv/LocalSrvErrors.h"
#include "platform/sys/TimingProfile.h"

#include <QtGlobal>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Many clients may knock at once; the rest wait in the kernel's queue.
constexpr int kBacklog = 256;

// A line of the program's log. Plain text, no stream: the line may be written while the
// process is out of descriptors.
void Log(const QString& text) { qWarning("%s", qUtf8Printable(text)); }

// A server listens at the path: it takes the connection, or its queue is full.
bool ServerAnswers(const QString& path) {
  const int probe = LocalSocketConnect(path, 0);
  if (probe < 0) return errno == EAGAIN;
  ::close(probe);
  return true;
}

// The socket's folder, made for the user alone when it is missing; ELocalServer unless it
// is the user's own and no one else may write to it.
void CheckFolder(const QString& path) {
  const QString folder = QFileInfo(path).absolutePath();
  ::mkdir(QFile::encodeName(folder).constData(), S_IRWXU);
  const QString why = LocalSocketPath::WhyNotPrivate(folder);
  if (!why.isEmpty()) throw ELocalServer(QStringLiteral("Cannot listen at %1: %2").arg(path, why));
}
} // namespace

LocalLineServer::LocalLineServer(qsizetype lineLimit, Handler handler, QObject* parent)
    : QObject(parent), lineLimit_(lineLimit), handler_(std::move(handler)), retry_(new QTimer(this)) {
  retry_->setSingleShot(true);
  connect(retry_, &QTimer::timeout, this, &LocalLineServer::Accept);
}

LocalLineServer::~LocalLineServer() { Close(); }

void LocalLineServer::Listen(const QString& path) {
  CheckFolder(path);
  if (ServerAnswers(path)) throw ELocalServer(QStringLiteral("Another server is running at ") + path);
  Close();
  socket_ = std::make_unique<LocalListenSocket>(path, kBacklog);
  waiting_ = new QSocketNotifier(socket_->Descriptor(), QSocketNotifier::Read, this);
  connect(waiting_, &QSocketNotifier::activated, this, &LocalLineServer::Accept);
}

void LocalLineServer::Close() {
  retry_->stop();
  delete waiting_;
  waiting_ = nullptr;
  socket_.reset();
}

void LocalLineServer::Notify(const QByteArray& text) {
  for (LocalLineConnection* connection : findChildren<LocalLineConnection*>(Qt::FindDirectChildrenOnly))
    connection->Notice(text);
}

QString LocalLineServer::Path() const { return socket_ ? socket_->Path() : QString(); }

void LocalLineServer::Accept() {
  if (!socket_) return;
  for (;;) {
    const int descriptor = socket_->Accept();
    if (descriptor < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      return PauseAccepting(errno);
    }
    if (acceptFailing_) {
      acceptFailing_ = false;
      Log(QStringLiteral("The local server at %1 takes connections again").arg(Path()));
    }
    if (LocalPeerUid(descriptor) != long(::getuid())) {
      ::close(descriptor);
      continue;
    }
    if (connections_ >= connectionLimit_) {
      Refuse(descriptor);
      continue;
    }
    Take(descriptor);
  }
  waiting_->setEnabled(true);
}

// The connection stays queued; the notifier would call again at once, so it rests until
// the retry. This runs when the process has no descriptor left, where the undefined-
// behaviour sanitizer's check of a member call's dynamic type, which needs a pipe of its
// own, fails by itself and reports calls that are sound.
__attribute__((no_sanitize("vptr"))) void LocalLineServer::PauseAccepting(int error) {
  if (!acceptFailing_) {
    acceptFailing_ = true;
    Log(QStringLiteral("The local server at %1 cannot take a connection (%2); it goes on listening and tries again")
            .arg(Path(), QString::fromLocal8Bit(std::strerror(error))));
  }
  waiting_->setEnabled(false);
  retry_->start(TimingMs("LocalServerAcceptRetry", 500));
}

void LocalLineServer::Refuse(int descriptor) {
  ::close(descriptor);
  if (refused_++ == 0)
    Log(QStringLiteral("The local server at %1 refuses connections: %2 are open already")
            .arg(Path())
            .arg(connections_));
}

void LocalLineServer::Take(int descriptor) {
  auto* connection = new LocalLineConnection(
      descriptor, lineLimit_, TimingMs("LocalClientIdle", 60000),
      [this](LocalLineConnection& from, const LineFramer::Line& line) {
        handler_(Request{line.text, line.overlong, LocalLineReply(from)});
      },
      this);
  ++connections_;
  connect(connection, &LocalLineConnection::Closed, this, &LocalLineServer::Closed);
  Q_EMIT ClientConnected();
}

void LocalLineServer::Closed() {
  --connections_;
  if (refused_ == 0 || connections_ >= connectionLimit_) return;
  Log(QStringLiteral("The local server at %1 takes connections again; it refused %2 while full")
          .arg(Path())
          .arg(refused_));
  refused_ = 0;
}
