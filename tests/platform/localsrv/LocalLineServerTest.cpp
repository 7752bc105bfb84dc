// The local line server and its client: user-only socket, one reply per request line,
// over-long lines, stale and live socket files, idle connections, replies to clients
// that have gone.
#include "LocalServerFixture.h"
#include "LocalTestClient.h"

#include "platform/localsrv/LocalSrvErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// Warnings logged while it lives.
class LogCapture {
public:
  LogCapture() {
    Lines().clear();
    previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
      if (type >= QtWarningMsg) Lines().append(text);
    });
  }
  ~LogCapture() { qInstallMessageHandler(previous_); }
  static QStringList& Lines() {
    static QStringList lines;
    return lines;
  }
  QString Joined() const { return Lines().join(QLatin1String(" | ")); }

private:
  QtMessageHandler previous_;
};

// While it lives the process can open no descriptor: the soft limit is put at the lowest
// free one.
class DescriptorsOut {
public:
  DescriptorsOut() {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    rlimit out = saved_;
    out.rlim_cur = rlim_t(lowestFree);
    ::setrlimit(RLIMIT_NOFILE, &out);
  }
  ~DescriptorsOut() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

private:
  rlimit saved_{};
};

class LocalLineServerTest : public LocalServerFixture {};
} // namespace

TEST_F(LocalLineServerTest, TheSocketIsTheUsersAlone) {
  Start();
  const QFileInfo info(Path());
  ASSERT_TRUE(info.exists());
  EXPECT_EQ(info.ownerId(), getuid());
  const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::WriteOther | QFile::ExeOther;
  EXPECT_EQ(info.permissions() & others, QFile::Permissions()) << std::hex << int(info.permissions());
  EXPECT_TRUE(info.permissions() & QFile::WriteOwner);
}

TEST_F(LocalLineServerTest, EachLineGetsItsReplyInOrder) {
  Start();
  EXPECT_EQ(Ask("MachineList\t\t/tmp/x\t"), "echo:MachineList\t\t/tmp/x\t");
  // Several lines on one connection, sent in one write, answered in order.
  const QString path = Path();
  const QByteArray replies = OffThread([=] {
    QLocalSocket socket;
    socket.connectToServer(path);
    socket.waitForConnected(30000);
    socket.write("one\ntwo\r\nthree\n");
    QByteArray got;
    const QDeadlineTimer deadline(30000);
    while (got.count('\n') < 3 && !deadline.hasExpired() && socket.waitForReadyRead(int(deadline.remainingTime())))
      got += socket.readAll();
    return got;
  });
  EXPECT_EQ(replies, "echo:one\necho:two\necho:three\n");
}

TEST_F(LocalLineServerTest, AnOverlongLineReachesTheHandlerCutAndTheNextLineIsRead) {
  Start(16);
  const QString path = Path();
  const QByteArray replies = OffThread([=] {
    QLocalSocket socket;
    socket.connectToServer(path);
    socket.waitForConnected(30000);
    socket.write(QByteArray(100000, 'z') + "\nafter\n");
    QByteArray got;
    const QDeadlineTimer deadline(30000);
    while (got.count('\n') < 2 && !deadline.hasExpired() && socket.waitForReadyRead(int(deadline.remainingTime())))
      got += socket.readAll();
    return got;
  });
  EXPECT_EQ(replies, "long:" + QByteArray(16, 'z') + "\necho:after\n");
  ASSERT_EQ(seen.size(), 2);
  EXPECT_TRUE(seen[0].overlong);
}

TEST_F(LocalLineServerTest, AStaleSocketFileIsReplacedButALiveServerIsNot) {
  {
    // A socket file whose server has gone: bound, then its descriptor closed.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(Path());
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(Path()));
  }
  Start();
  EXPECT_EQ(Ask("hello"), "echo:hello");

  LocalLineServer second(64, [](const LocalLineServer::Request&) {});
  EXPECT_THROW(second.Listen(Path()), ELocalServer);
  EXPECT_EQ(Ask("still there"), "echo:still there");
}

TEST_F(LocalLineServerTest, ASilentConnectionIsClosedButNotOneAwaitingItsAnswer) {
  profile.intervals[QStringLiteral("LocalClientIdle")] = 600;
  holdReplies = true;
  Start();
  // The request is there before the server takes the connection: it is read before the
  // connection could be found idle, however late the server gets to it.
  LocalTestClient waiting(Path());
  ASSERT_TRUE(waiting.Send("pending\n"));
  ASSERT_TRUE(PumpUntil([&] { return seen.size() == 1; }));
  QLocalSocket silent;
  silent.connectToServer(Path());
  // The idle time (0.6 s) passes: the silent one is closed, the waiting one kept.
  EXPECT_TRUE(PumpUntil([&] { return silent.state() == QLocalSocket::UnconnectedState; }));
  EXPECT_FALSE(waiting.Closed());
  EXPECT_EQ(server->Connections(), 1);
  seen[0].reply.Send("late");
  EXPECT_TRUE(PumpUntil([&] { return waiting.CanReadLine(); }));
  EXPECT_EQ(waiting.ReadLine(), "late\n");
}

TEST_F(LocalLineServerTest, AReplyToAClientThatHasGoneIsDropped) {
  holdReplies = true;
  Start();
  {
    QLocalSocket socket;
    socket.connectToServer(Path());
    socket.write("then gone\n");
    ASSERT_TRUE(PumpUntil([&] { return seen.size() == 1; }));
    socket.abort();
  }
  ASSERT_TRUE(PumpUntil([&] { return !seen[0].reply.Connected(); }));
  seen[0].reply.Send("nobody listens"); // nothing happens
  EXPECT_EQ(server->Connections(), 0);
}

TEST_F(LocalLineServerTest, TheClientSaysWhenNoServerIsThereOrNoAnswerComes) {
  EXPECT_THROW(Ask("anyone?"), ELocalClient);
  holdReplies = true;
  Start();
  EXPECT_THROW(Ask("no answer", 200), ELocalClient);
  EXPECT_THROW(LocalLineClient::Ask(Path(), "two\nlines", 200), ELocalClient);
}

// A notice goes to every client connected; a client waiting for its answer passes over the
// notices that come before it.
TEST_F(LocalLineServerTest, NoticesReachEveryClientAndAWaitingAskPassesOverThem) {
  holdReplies = true;
  Start();
  QLocalSocket listener;
  listener.connectToServer(Path());
  ASSERT_TRUE(PumpUntil([&] { return server->Connections() == 1; }));
  const QString path = Path();
  auto answer = std::async(std::launch::async, [path] { return LocalLineClient::Ask(path, "question", 30000); });
  ASSERT_TRUE(PumpUntil([&] { return seen.size() == 1; }));
  server->Notify("VoderodAzuOpen");
  server->Notify("VoderodAzuOpen");
  seen[0].reply.Send("the answer");
  ASSERT_TRUE(PumpUntil([&] { return answer.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(answer.get(), "the answer");
  ASSERT_TRUE(PumpUntil([&] { return listener.bytesAvailable() >= 2 * qint64(sizeof "!VoderodAzuOpen\n" - 1); }));
  EXPECT_EQ(listener.readAll(), "!VoderodAzuOpen\n!VoderodAzuOpen\n");
}

// A reply that would read as a notice is set apart by a space, so the client still takes it.
TEST_F(LocalLineServerTest, AReplyBeginningWithTheNoticeMarkIsNotTakenForANotice) {
  Start();
  holdReplies = true;
  const QString path = Path();
  auto answer = std::async(std::launch::async, [path] { return LocalLineClient::Ask(path, "x", 30000); });
  ASSERT_TRUE(PumpUntil([&] { return seen.size() == 1; }));
  seen[0].reply.Send("!x");
  ASSERT_TRUE(PumpUntil([&] { return answer.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(answer.get(), " !x");
}

// The program runs out of descriptors while a client waits to be taken: the server keeps its
// socket and says so in the log, takes the client once descriptors are back and answers it,
// and goes on answering new clients.
TEST_F(LocalLineServerTest, RunningOutOfDescriptorsLeavesTheServerListening) {
  Start();
  LogCapture log;
  LocalTestClient waiting(Path());
  ASSERT_TRUE(waiting.Connected());
  ASSERT_TRUE(waiting.Send("hello\n"));
  {
    const DescriptorsOut out;
    ASSERT_LT(::dup(0), 0);
    PumpUntil([&] { return !log.Lines().isEmpty() || !QFileInfo::exists(Path()); });
    EXPECT_TRUE(QFileInfo::exists(Path()));
    EXPECT_TRUE(log.Joined().contains(QStringLiteral("Too many open files"))) << log.Joined().toStdString();
    EXPECT_EQ(waiting.Received(), "");
  }
  EXPECT_TRUE(PumpUntil([&] { return waiting.Received().endsWith('\n') || waiting.Closed(); }));
  EXPECT_EQ(waiting.Received(), "echo:hello\n");
  EXPECT_EQ(Ask("after"), "echo:after");
}

// Past the connection limit a client is closed at once, unanswered, and the server says so
// once; when a connection closes there is room again, and that is logged with the count.
TEST_F(LocalLineServerTest, AClientPastTheConnectionLimitIsRefusedAndTheNextOneAnswered) {
  Start();
  server->SetConnectionLimit(2);
  LogCapture log;
  auto first = std::make_unique<LocalTestClient>(Path());
  LocalTestClient second(Path());
  ASSERT_TRUE(PumpUntil([&] { return server->Connections() == 2; }));
  LocalTestClient third(Path()), fourth(Path());
  ASSERT_TRUE(third.Send("refused?\n"));
  EXPECT_TRUE(PumpUntil([&] { return third.Closed() && fourth.Closed(); }));
  EXPECT_EQ(third.Received(), "");
  EXPECT_EQ(server->Connections(), 2);
  ASSERT_EQ(log.Lines().size(), 1) << log.Joined().toStdString();
  EXPECT_TRUE(log.Lines()[0].contains(QStringLiteral("refuses connections: 2 are open"))) << log.Joined().toStdString();

  ASSERT_TRUE(first->Send("one\n"));
  EXPECT_TRUE(PumpUntil([&] { return first->Received() == "echo:one\n"; }));
  first.reset();
  EXPECT_TRUE(PumpUntil([&] { return log.Lines().size() == 2; }));
  EXPECT_TRUE(log.Lines().value(1).contains(QStringLiteral("refused 2 while full"))) << log.Joined().toStdString();
  EXPECT_EQ(Ask("room again"), "echo:room again");
}
