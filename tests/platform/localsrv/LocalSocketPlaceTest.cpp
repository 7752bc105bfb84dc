// Where the socket may be: only in a folder of the user's own that no one else may write to.
// The server does not start anywhere else and says why; the client asks no server whose
// socket or folder is not the user's alone, or that runs as another user. Some cases need a
// second user, which only a test run by the superuser can play.
#include "LocalServerFixture.h"

#include "platform/localsrv/LocalSocketConnect.h"
#include "platform/localsrv/LocalSocketPath.h"
#include "platform/localsrv/LocalSrvErrors.h"

#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr uid_t kOtherUser = 65534;

class LocalSocketPlaceTest : public LocalServerFixture {
protected:
  QByteArray Folder() const { return QFile::encodeName(dir.path()); }
  // The message of the ELocalServer that listening at the path ends in, empty when it listens.
  static QString ListenFailure(const QString& path) {
    try {
      LocalLineServer listening(64, [](const LocalLineServer::Request&) {});
      listening.Listen(path);
      return QString();
    } catch (const ELocalServer& e) {
      return QString::fromUtf8(e.what());
    }
  }
  QString AskFailure() {
    try {
      Ask("hello", 2000);
      return QString();
    } catch (const ELocalClient& e) {
      return QString::fromUtf8(e.what());
    }
  }
};

void SetVariable(const char* name, const QByteArray& value) {
  if (value.isNull())
    qunsetenv(name);
  else
    qputenv(name, value);
}

// Puts the variables back as they were.
class ScopedVariables {
public:
  ScopedVariables(std::initializer_list<const char*> names) {
    for (const char* name : names) saved_.append({name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
  }
  ~ScopedVariables() {
    for (const auto& [name, value] : saved_) SetVariable(name, value);
  }

private:
  QList<std::pair<const char*, QByteArray>> saved_;
};
} // namespace

TEST_F(LocalSocketPlaceTest, WithoutARuntimeFolderTheSocketIsInTheUsersOwnFolderUnderTheTemporaryOne) {
  const ScopedVariables variables{"XDG_RUNTIME_DIR", "TMPDIR"};
  qputenv("XDG_RUNTIME_DIR", "/run/user/4242/");
  EXPECT_EQ(LocalSocketPath::ForService(QStringLiteral("svc")), QStringLiteral("/run/user/4242/svc"));
  qunsetenv("XDG_RUNTIME_DIR");
  qputenv("TMPDIR", Folder());
  const QString folder = LocalSocketPath::RuntimeFolder();
  EXPECT_TRUE(folder.startsWith(dir.path() + QStringLiteral("/runtime-"))) << folder.toStdString();
  EXPECT_GT(folder.size(), dir.path().size() + 9);
  EXPECT_EQ(LocalSocketPath::ForService(QStringLiteral("svc")), folder + QStringLiteral("/svc"));
}

// A folder another user may write to, or that is not a folder, is refused before anything is
// made there; a missing one is made for the user alone.
TEST_F(LocalSocketPlaceTest, TheServerListensOnlyInAFolderOfTheUsersAlone) {
  const QString sub = dir.filePath(QStringLiteral("sub"));
  const QByteArray subName = QFile::encodeName(sub);
  const struct {
    const char* name;
    std::function<void()> setUp;
    const char* reason; // empty: it listens
  } cases[] = {
      {"a missing folder", [] {}, ""},
      {"a folder others may write to", [&] { ::chmod(subName.constData(), 0777); }, "others may write to the folder"},
      {"a folder its group may write to", [&] { ::chmod(subName.constData(), 0770); }, "others may write to the folder"},
      {"a folder others may only read", [&] { ::chmod(subName.constData(), 0755); }, ""},
      {"a file", [&] {
         ::rmdir(subName.constData());
         QFile(sub).open(QIODevice::WriteOnly);
       }, "is not a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp();
    const QString path = sub + QStringLiteral("/svc");
    const QString failure = ListenFailure(path);
    if (*c.reason) {
      EXPECT_TRUE(failure.startsWith(QStringLiteral("Cannot listen at ") + path)) << failure.toStdString();
      EXPECT_TRUE(failure.contains(QLatin1String(c.reason))) << failure.toStdString();
      EXPECT_FALSE(QFileInfo::exists(path));
    } else {
      EXPECT_EQ(failure, QString());
      EXPECT_EQ(QFileInfo(sub).permissions() & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
    }
  }
}

TEST_F(LocalSocketPlaceTest, TheClientAsksNoServerInAFolderOthersMayWriteTo) {
  Start();
  EXPECT_EQ(Ask("first"), "echo:first");
  ASSERT_EQ(::chmod(Folder().constData(), 01777), 0);
  const QString failure = AskFailure();
  EXPECT_TRUE(failure.contains(QStringLiteral("is not trusted: others may write to the folder"))) << failure.toStdString();
  EXPECT_EQ(seen.size(), 1) << "the request reached the server";
  ::chmod(Folder().constData(), 0700);
}

TEST_F(LocalSocketPlaceTest, TheClientAsksNoServerWhoseSocketOrFolderIsAnotherUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  Start();
  const QByteArray socket = QFile::encodeName(Path());
  ASSERT_EQ(::chown(socket.constData(), kOtherUser, kOtherUser), 0);
  QString failure = AskFailure();
  EXPECT_TRUE(failure.contains(QStringLiteral("the socket belongs to another user"))) << failure.toStdString();
  ASSERT_EQ(::chown(socket.constData(), 0, 0), 0);
  ASSERT_EQ(::chown(Folder().constData(), kOtherUser, kOtherUser), 0);
  failure = AskFailure();
  EXPECT_TRUE(failure.contains(QStringLiteral("belongs to another user"))) << failure.toStdString();
  EXPECT_TRUE(seen.isEmpty()) << "a request reached the server";
  ::chown(Folder().constData(), 0, 0);
}

// Another user's server, at the place of ours with the socket and its folder handed back to
// the user: the client sees who runs it and sends nothing.
TEST_F(LocalSocketPlaceTest, AServerRunByAnotherUserIsSentNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can run a process as another user";
  int ready[2], heard[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(heard), 0);
  sockaddr_un address;
  ASSERT_TRUE(LocalSocketAddressOf(Path(), address));
  ASSERT_EQ(::chmod(Folder().constData(), 0777), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // The other user's server: it answers "OK" and tells how many bytes it was sent.
    if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) ::_exit(1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0) ::_exit(2);
    if (::write(ready[1], "r", 1) != 1) ::_exit(3);
    const int client = ::accept(fd, nullptr, nullptr);
    char bytes[256];
    const ssize_t got = ::read(client, bytes, sizeof bytes);
    ::send(client, "OK\n", 3, MSG_NOSIGNAL);
    const char count = char(got > 0 ? got : 0);
    if (::write(heard[1], &count, 1) != 1) ::_exit(4);
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(heard[1]);
  char byte = 0;
  const auto reap = [child] {
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
  };
  if (::read(ready[0], &byte, 1) != 1) FAIL() << "the other user's server did not start: " << reap();
  const QByteArray socket = QFile::encodeName(Path());
  ASSERT_EQ(::chmod(Folder().constData(), 0700), 0);
  ASSERT_EQ(::chown(socket.constData(), 0, 0), 0);
  const QString failure = AskFailure();
  EXPECT_TRUE(failure.contains(QStringLiteral("is not trusted: it runs as another user"))) << failure.toStdString();
  ASSERT_EQ(::read(heard[0], &byte, 1), 1);
  EXPECT_EQ(byte, 0) << "the request was sent to the other user's server";
  const int status = reap();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ::close(ready[0]);
  ::close(heard[0]);
}

// Without $XDG_RUNTIME_DIR the runtime folder's name lies in the shared temporary folder,
// where anyone may put a link under it. The name itself must be the user's: a link another
// user planted is refused wherever it leads, even to a folder of the user's own; a link of
// the user's own to such a folder is followed.
TEST_F(LocalSocketPlaceTest, ARuntimeFolderThatIsAnotherUsersLinkIsRefused) {
  const ScopedVariables variables{"XDG_RUNTIME_DIR", "TMPDIR"};
  const QString shared = dir.filePath(QStringLiteral("tmp"));
  const QString mine = dir.filePath(QStringLiteral("mine"));
  ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(mine));
  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(mine).constData(), 0700), 0);
  qunsetenv("XDG_RUNTIME_DIR");
  qputenv("TMPDIR", QFile::encodeName(shared));
  const QString runtime = LocalSocketPath::RuntimeFolder();
  const QByteArray runtimeName = QFile::encodeName(runtime);
  const QString path = LocalSocketPath::ForService(QStringLiteral("svc"));
  ASSERT_EQ(::symlink(QFile::encodeName(mine).constData(), runtimeName.constData()), 0);

  // The user's own link is followed to the user's folder.
  EXPECT_EQ(ListenFailure(path), QString());
  EXPECT_FALSE(QFileInfo::exists(mine + QStringLiteral("/svc"))) << "the socket stayed after the server went";

  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a link to another user";
  ASSERT_EQ(::lchown(runtimeName.constData(), kOtherUser, kOtherUser), 0);
  const QString failure = ListenFailure(path);
  EXPECT_TRUE(failure.startsWith(QStringLiteral("Cannot listen at ") + path)) << failure.toStdString();
  EXPECT_TRUE(failure.contains(QStringLiteral("is a link of another user"))) << failure.toStdString();
  EXPECT_FALSE(QFileInfo::exists(mine + QStringLiteral("/svc"))) << "the server listened where the link led";

  // Nor does the client ask a server there: one started in the folder the link leads to.
  LocalLineServer there(64, [](const LocalLineServer::Request&) {});
  there.Listen(mine + QStringLiteral("/svc"));
  try {
    LocalLineClient::Ask(path, "hello", 2000);
    ADD_FAILURE() << "the client asked a server behind another user's link";
  } catch (const ELocalClient& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("is a link of another user"))) << e.what();
  }
}
