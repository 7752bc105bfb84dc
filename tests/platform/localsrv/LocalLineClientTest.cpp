// Each way an Ask can fail, with its reason, within its time, and with no descriptor left
// open; and the server's check for a live server at its path.
#include "LocalServerFixture.h"
#include "LocalTestClient.h"

#include "platform/localsrv/LocalSocketConnect.h"
#include "platform/localsrv/LocalSrvErrors.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A socket that listens at the path and never takes a connection; its queue holds one.
class DeafListener {
public:
  explicit DeafListener(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    LocalSocketAddressOf(path, address_);
    ::unlink(address_.sun_path);
    bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address_), sizeof address_) == 0 && ::listen(fd_, 0) == 0;
  }
  ~DeafListener() {
    ::close(fd_);
    ::unlink(address_.sun_path);
  }
  bool Bound() const { return bound_; }

private:
  int fd_;
  sockaddr_un address_;
  bool bound_ = false;
};

class LocalLineClientTest : public LocalServerFixture {
protected:
  // The message of the ELocalClient the Ask ends in, empty when it answers.
  QString Failure(const QByteArray& line, int timeoutMs, qsizetype replyLimit = 65536) {
    const QString path = Path();
    return OffThread([=] {
      try {
        LocalLineClient::Ask(path, line, timeoutMs, replyLimit);
        return QString();
      } catch (const ELocalClient& e) {
        return QString::fromUtf8(e.what());
      }
    });
  }
};
} // namespace

// A failure that needs no wait comes at once, long before its time of a minute would be up;
// one that waits gives up once its time (150 ms) is up. Either comes far within the bound,
// which only a failure that waited for its minute, or for ever, would reach.
TEST_F(LocalLineClientTest, EachFailureSaysWhyInItsTimeAndLeavesNoDescriptor) {
  constexpr int kMinute = 60000, kBoundMs = 30000;
  const SigPipeKills kills;
  const QByteArray hugeLine(8 << 20, 'x');
  std::unique_ptr<DeafListener> deaf;
  std::unique_ptr<LocalTestClient> queued;
  const struct {
    const char* name;
    std::function<void()> setUp;
    QByteArray line;
    int timeoutMs;
    qsizetype replyLimit;
    const char* message; // a pattern of the message's beginning
    bool waits; // the whole time passes before it gives up
  } cases[] = {
      {"no server", [] {}, "x", kMinute, 65536, "No server is running at", false},
      {"a request of two lines", [] {}, "two\nlines", kMinute, 65536, "A request is one line", false},
      {"a queue that stays full",
       [&] {
         deaf = std::make_unique<DeafListener>(Path());
         queued = std::make_unique<LocalTestClient>(Path());
       },
       "x", 150, 65536, "Cannot reach the server at", true},
      {"a request nobody reads",
       [&] {
         queued.reset();
         deaf.reset();
         deaf = std::make_unique<DeafListener>(Path());
       },
       hugeLine, 150, 65536, "The request could not be sent: ", true},
      {"no answer in time",
       [&] {
         deaf.reset();
         holdReplies = true;
         Start();
       },
       "x", 150, 65536, "No answer within 150 ms", true},
      {"an answer too long",
       [&] {
         holdReplies = false;
         answer = [](const QByteArray&) { return QByteArray(100, 'a'); };
       },
       "x", kMinute, 99, "The answer is longer than 99 bytes", false},
      // The request may be sent before the server closes, or meet the closed connection.
      {"a server that refuses", [&] { server->SetConnectionLimit(0); }, "x", kMinute, 65536,
       "The server closed the connection without an answer|The request could not be sent: ", false},
      {"a refused request too big to send", [] {}, hugeLine, kMinute, 65536, "The request could not be sent: ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp();
    ASSERT_TRUE(!deaf || deaf->Bound());
    const int before = OpenDescriptors();
    QElapsedTimer took;
    took.start();
    const QString message = Failure(c.line, c.timeoutMs, c.replyLimit);
    const QRegularExpression expected(QStringLiteral("^(%1)").arg(QLatin1String(c.message)));
    EXPECT_TRUE(expected.match(message).hasMatch()) << message.toStdString();
    if (c.waits) {
      EXPECT_GE(took.elapsed(), c.timeoutMs - 10);
    }
    EXPECT_LT(took.elapsed(), kBoundMs);
    // The server closes its end of a connection the client has given up on.
    EXPECT_TRUE(PumpUntil([&] { return OpenDescriptors() == before; })) << OpenDescriptors() - before;
  }
}

TEST_F(LocalLineClientTest, TheClientsOwnDescriptorIsClosedAfterAnAnswer) {
  Start();
  EXPECT_EQ(Ask("first"), "echo:first");
  // The server closes its end once it has read the client's: that is counted before.
  ASSERT_TRUE(PumpUntil([&] { return server->Connections() == 0; }));
  const int before = OpenDescriptors();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Ask("again"), "echo:again");
  EXPECT_TRUE(PumpUntil([&] { return server->Connections() == 0; }));
  EXPECT_EQ(OpenDescriptors(), before);
}

// A server whose queue is full is alive all the same: its socket is not taken from it.
TEST_F(LocalLineClientTest, AServerWithAFullQueueIsNotReplaced) {
  const DeafListener deaf(Path());
  ASSERT_TRUE(deaf.Bound());
  const LocalTestClient queued(Path());
  ASSERT_TRUE(queued.Connected());
  LocalLineServer second(64, [](const LocalLineServer::Request&) {});
  EXPECT_THROW(second.Listen(Path()), ELocalServer);
}
