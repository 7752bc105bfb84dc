// The query server over its socket: a hundred clients at once, a request that comes while
// another waits for the machine file is answered after it, not inside it; a client that
// closed its sending end still gets its answer, one that has gone gets none and costs
// nothing; many requests in one write let others be answered between them; refusals are
// logged a burst at a time; and the server starts only in a folder of the user's alone.
#include "LocalTestClient.h"
#include "QueryFixture.h"
#include "TestSupport.h"

#include "app/query/QueryServer.h"
#include "model/MachineList.h"
#include "platform/localsrv/LocalSocketPath.h"
#include "platform/sys/Clock.h"

#include <QDir>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
template <class Done> bool PumpUntil(Done done) {
  const QDeadlineTimer guard(30000);
  while (!done() && !guard.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

void PumpFor(int ms) {
  const QDeadlineTimer until(ms);
  while (!until.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// One turn of the event loop at a time: a wait of some milliseconds runs many.
template <class Done> bool TurnUntil(Done done) {
  const QDeadlineTimer guard(30000);
  while (!done() && !guard.hasExpired()) QCoreApplication::processEvents();
  return done();
}

class QueryServerTest : public QueryFixture {
protected:
  QueryServerTest() : server(Path(QStringLiteral("q.sock"))) {}
  QByteArray Request(const QString& command, const QString& machine, const QString& file, const QString& param = {}) {
    return QStringList{command, machine, file, param}.join(QLatin1Char('\t')).toUtf8() + '\n';
  }
  // A client whose request ("FnclList" into a.txt) waits for the machine file, which
  // something else holds until the time has passed.
  // The file is released after releaseMs, or when the test resets the holder (releaseMs < 0).
  std::unique_ptr<LocalTestClient> FirstWaitingForTheMachineFile(int releaseMs) {
    AddCrsMachine(QStringLiteral("Front"));
    holder = std::make_unique<TMachineFileLock>();
    if (releaseMs >= 0) QTimer::singleShot(releaseMs, [this] { holder.reset(); });
    auto first = std::make_unique<LocalTestClient>(server.Path());
    first->Send(Request(QStringLiteral("FnclList"), QStringLiteral("Front"), Path(QStringLiteral("a.txt"))));
    return first;
  }

  QueryServer server;
  std::unique_ptr<TMachineFileLock> holder;
};
} // namespace

TEST_F(QueryServerTest, AHundredClientsAtOnceAreAllAnswered) {
  AddCrsMachine(QStringLiteral("Front"));
  AddCrsMachine(QStringLiteral("Back"));
  constexpr int kClients = 100;
  std::vector<std::unique_ptr<LocalTestClient>> clients;
  for (int i = 0; i < kClients; ++i) {
    auto socket = std::make_unique<LocalTestClient>(server.Path());
    // Every client's request is on its way before the first answer is read.
    socket->Send(i % 2 ? Request(QStringLiteral("MachineList"), {}, Path(QStringLiteral("m%1.txt").arg(i)))
                        : Request(QStringLiteral("Available"), QStringLiteral("Front"),
                                  Path(QStringLiteral("m%1.txt").arg(i)), QStringLiteral("1")));
    clients.push_back(std::move(socket));
  }
  ASSERT_TRUE(PumpUntil([&] {
    return std::all_of(clients.begin(), clients.end(), [](const auto& s) { return s->CanReadLine(); });
  })) << server.Answered() << " answered";
  for (int i = 0; i < kClients; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(clients[i]->ReadLine(), "OK\n");
    const QStringList lines = Lines(Path(QStringLiteral("m%1.txt").arg(i)));
    if (i % 2)
      EXPECT_EQ(lines.size(), 2) << Joined(lines);
    else
      EXPECT_EQ(lines, QStringList{"tEcrRptCrs3000Financial"});
  }
  EXPECT_EQ(server.Answered(), kClients);
}

TEST_F(QueryServerTest, ARequestArrivingWhileAnotherWaitsIsAnsweredAfterIt) {
  const std::unique_ptr<LocalTestClient> first = FirstWaitingForTheMachineFile(300);
  std::unique_ptr<LocalTestClient> second;
  QStringList order;
  first->OnReadyRead([&] { order << QStringLiteral("first"); });
  QTimer::singleShot(100, [&] {
    second = std::make_unique<LocalTestClient>(server.Path());
    second->OnReadyRead([&] { order << QStringLiteral("second"); });
    second->Send(Request(QStringLiteral("Foo"), QStringLiteral("Front"), Path(QStringLiteral("b.txt"))));
  });
  // Only the clients' own notifications read: the order is the order the answers came in.
  ASSERT_TRUE(PumpUntil([&] { return order.size() >= 2; }));
  EXPECT_EQ(first->ReadLine(), "OK\n");
  EXPECT_TRUE(second->ReadLine().startsWith("ERR Unknown command"));
  EXPECT_EQ(order, (QStringList{"first", "second"}));
  EXPECT_EQ(Lines(Path(QStringLiteral("a.txt"))).value(0), "146");
}

// While the program cannot answer, every request is refused with the reason at once, and
// nothing is read or written for it: the old answer stays. Then requests are answered again.
TEST_F(QueryServerTest, WhileTheProgramCannotAnswerEveryRequestIsRefusedWithTheReason) {
  AddCrsMachine(QStringLiteral("Front"));
  TestSupport::WriteFile(Path(QStringLiteral("a.txt")), "old answer\r\n");
  server.RefuseAll(QStringLiteral("Not now"));
  Logged().clear();
  for (const char* command : {"MachineList", "Foo"}) {
    SCOPED_TRACE(command);
    LocalTestClient client(server.Path());
    client.Send(Request(QString::fromLatin1(command), QStringLiteral("Front"), Path(QStringLiteral("a.txt"))));
    ASSERT_TRUE(PumpUntil([&] { return client.CanReadLine(); }));
    EXPECT_EQ(client.ReadLine(), "ERR Not now\n");
    EXPECT_EQ(TestSupport::ReadFile(Path(QStringLiteral("a.txt"))), "old answer\r\n");
  }
  ASSERT_FALSE(Logged().isEmpty());
  EXPECT_TRUE(Logged()[0].contains(QStringLiteral("refused: Not now"))) << Logged()[0].toStdString();

  server.RefuseAll(QString());
  LocalTestClient client(server.Path());
  client.Send(Request(QStringLiteral("MachineList"), QString(), Path(QStringLiteral("a.txt"))));
  ASSERT_TRUE(PumpUntil([&] { return client.CanReadLine(); }));
  EXPECT_EQ(client.ReadLine(), "OK\n");
  EXPECT_EQ(Lines(Path(QStringLiteral("a.txt"))).size(), 1);
}

TEST_F(QueryServerTest, AConnectingClientIsAnnounced) {
  int connected = 0;
  QObject::connect(&server, &QueryServer::ClientConnected, [&] { ++connected; });
  const LocalTestClient client(server.Path());
  EXPECT_TRUE(PumpUntil([&] { return connected == 1; }));
}

TEST_F(QueryServerTest, TheProgramsStartGoesOnWithoutAServerWhenTheSocketIsTaken) {
  qputenv("TILLBRIDGE_QUERY_SOCKET", server.Path().toUtf8());
  QueryServer* second = QueryServer::Start(nullptr);
  EXPECT_EQ(second, nullptr);
  ASSERT_EQ(Logged().size(), 1);
  EXPECT_TRUE(Logged()[0].contains(QStringLiteral("did not start"))) << Logged()[0].toStdString();

  const QString own = Path(QStringLiteral("own.sock"));
  qputenv("TILLBRIDGE_QUERY_SOCKET", own.toUtf8());
  int connected = 0;
  std::unique_ptr<QueryServer> started(QueryServer::Start(nullptr));
  qunsetenv("TILLBRIDGE_QUERY_SOCKET");
  ASSERT_NE(started, nullptr);
  QObject::connect(started.get(), &QueryServer::ClientConnected, [&] { ++connected; });
  EXPECT_EQ(started->Path(), own);
  const LocalTestClient client(own);
  EXPECT_TRUE(PumpUntil([&] { return connected == 1; }));
}

// The client closes its sending end after its request, which waits behind another: it still
// gets its answer once the other is done.
TEST_F(QueryServerTest, AClientThatClosedItsSendingEndGetsItsAnswerAfterAnotherRequest) {
  const std::unique_ptr<LocalTestClient> first = FirstWaitingForTheMachineFile(300);
  std::unique_ptr<LocalTestClient> second;
  QTimer::singleShot(100, [&] {
    second = std::make_unique<LocalTestClient>(server.Path());
    second->Send(Request(QStringLiteral("MachineList"), {}, Path(QStringLiteral("b.txt"))));
    second->ShutdownSending();
  });
  ASSERT_TRUE(PumpUntil([&] { return second && (second->CanReadLine() || second->Closed()); }));
  EXPECT_EQ(second->ReadLine(), "OK\n");
  EXPECT_EQ(Lines(Path(QStringLiteral("b.txt"))).size(), 1);
  EXPECT_TRUE(PumpUntil([&] { return second->Closed(); })) << "the connection stays open after the answer";
  EXPECT_EQ(first->ReadLine(), "OK\n");
}

// A client that has gone while its requests waited costs nothing: they are not carried out.
TEST_F(QueryServerTest, TheRequestsOfAClientThatHasGoneAreDropped) {
  // While the first request waits, another client sends its requests and goes.
  const std::unique_ptr<LocalTestClient> first = FirstWaitingForTheMachineFile(-1);
  ASSERT_TRUE(PumpUntil([&] { return server.Queued() == 1; }));
  auto gone = std::make_unique<LocalTestClient>(server.Path());
  QByteArray requests;
  for (int i = 0; i < 3; ++i)
    requests += Request(QStringLiteral("MachineList"), {}, Path(QStringLiteral("gone%1.txt").arg(i)));
  gone->Send(requests);
  // The first request waits in the queue too, to be tried again once the file is free.
  EXPECT_TRUE(PumpUntil([&] { return server.Queued() == 4; }))
      << server.Queued() << ": the requests were not waiting when the client went";
  gone.reset();
  ASSERT_TRUE(PumpUntil([&] { return server.Connections() == 1; })) << "the server did not see the client go";
  holder.reset();
  ASSERT_TRUE(PumpUntil([&] { return first->CanReadLine(); }));
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(first->ReadLine(), "OK\n");
  EXPECT_EQ(server.Answered(), 1);
  EXPECT_EQ(server.Queued(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("gone%1.txt").arg(i)))) << i;
}

// A client that sent its request and went is not answered: no file is made for it.
TEST_F(QueryServerTest, ARequestWhoseClientHasGoneWritesNoFile) {
  AddCrsMachine(QStringLiteral("Front"));
  {
    LocalTestClient gone(server.Path());
    ASSERT_TRUE(gone.Send(Request(QStringLiteral("Available"), QStringLiteral("Front"), Path(QStringLiteral("gone.txt")),
                                  QStringLiteral("0"))));
  }
  LocalTestClient next(server.Path());
  next.Send(Request(QStringLiteral("Available"), QStringLiteral("Front"), Path(QStringLiteral("next.txt")),
                    QStringLiteral("0")));
  ASSERT_TRUE(PumpUntil([&] { return next.CanReadLine(); }));
  EXPECT_EQ(next.ReadLine(), "OK\n");
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("gone.txt"))));
  EXPECT_EQ(server.Answered(), 1);
}

// Hundreds of requests in one write are answered one a turn: another client's request is
// answered long before the last of them, and the window's events run between.
TEST_F(QueryServerTest, ManyRequestsInOneWriteLetAnotherClientBeAnsweredBetween) {
  AddCrsMachine(QStringLiteral("Front"));
  LocalTestClient busy(server.Path());
  LocalTestClient other(server.Path());
  QByteArray many;
  for (int i = 0; i < 300; ++i) many += Request(QStringLiteral("MachineList"), {}, Path(QStringLiteral("busy.txt")));
  ASSERT_TRUE(busy.Send(many));
  ASSERT_TRUE(TurnUntil([&] { return server.Answered() > 0; }));
  int timerRan = 0;
  QTimer::singleShot(0, [&] { ++timerRan; });
  other.Send(Request(QStringLiteral("MachineList"), {}, Path(QStringLiteral("other.txt"))));
  ASSERT_TRUE(TurnUntil([&] { return other.CanReadLine(); }));
  EXPECT_EQ(other.ReadLine(), "OK\n");
  EXPECT_LT(server.Answered(), 100) << "the other client waited for the busy one's requests";
  EXPECT_EQ(timerRan, 1);
  EXPECT_TRUE(PumpUntil([&] { return busy.Received().count('\n') == 300; }));
}

// A flood of bad lines costs the log a line for the first and one with the count of the rest
// once the flood has stopped; a refusal after the quiet time is logged again. The clock
// stands still while the flood is answered, however slowly: the burst cannot end in it.
TEST_F(QueryServerTest, RefusedRequestsAreLoggedOnceABurst) {
  FakeClock clock;
  const ScopedClock scopedClock(clock);
  profile.intervals[QStringLiteral("QueryRefusalQuiet")] = 50;
  LocalTestClient client(server.Path());
  Logged().clear();
  ASSERT_TRUE(client.Send(QByteArray(500, '\n')));
  ASSERT_TRUE(PumpUntil([&] { return client.Received().count('\n') == 500; }));
  EXPECT_TRUE(client.Received().startsWith("ERR Unknown command ''\n"));
  PumpFor(100); // the timer looks; the clock says the quiet time has not passed
  ASSERT_EQ(Logged().size(), 1) << Joined(Logged().mid(0, 3));
  EXPECT_TRUE(Logged()[0].contains(QStringLiteral("refused: Unknown command ''"))) << Logged()[0].toStdString();
  clock.Advance(49);
  client.Send("\n");
  ASSERT_TRUE(PumpUntil([&] { return client.Received().count('\n') == 501; }));
  EXPECT_EQ(Logged().size(), 1) << "refused within the quiet time of the last: the same burst";
  clock.Advance(50);
  ASSERT_TRUE(PumpUntil([&] { return Logged().size() == 2; }));
  EXPECT_EQ(Logged()[1], QStringLiteral("The query server refused 500 more requests in the same burst"));
  client.Send("Foo\t\t\t\n");
  ASSERT_TRUE(PumpUntil([&] { return Logged().size() == 3; }));
  EXPECT_TRUE(Logged()[2].contains(QStringLiteral("refused: Unknown command 'Foo'"))) << Logged()[2].toStdString();
}

namespace {
// The runtime folder the server would take without $XDG_RUNTIME_DIR, in the test's folder.
class RuntimeFolderInTest {
public:
  explicit RuntimeFolderInTest(const QString& temporary)
      : runtime_(qgetenv("XDG_RUNTIME_DIR")), temporary_(qgetenv("TMPDIR")) {
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
  }
  ~RuntimeFolderInTest() {
    qputenv("XDG_RUNTIME_DIR", runtime_);
    if (runtime_.isEmpty()) qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", temporary_);
    if (temporary_.isEmpty()) qunsetenv("TMPDIR");
  }

private:
  QByteArray runtime_;
  QByteArray temporary_;
};
} // namespace

// Without a runtime folder of the user's own the server does not start, says why, and
// never falls back to the shared temporary folder, where another user could plant a server.
TEST_F(QueryServerTest, WithoutAPrivateRuntimeFolderTheServerDoesNotStartAndSaysWhy) {
  const QString shared = Path(QStringLiteral("tmp"));
  QDir().mkpath(shared);
  ::chmod(QFile::encodeName(shared).constData(), 01777);
  const RuntimeFolderInTest variables(shared);
  const QString runtime = LocalSocketPath::RuntimeFolder();
  const QByteArray runtimeName = QFile::encodeName(runtime);
  const struct {
    const char* name;
    std::function<bool()> setUp; // false: cannot be set up by this user
    const char* reason;
  } cases[] = {
      {"a runtime folder others may write to", [&] { return QDir().mkpath(runtime) && ::chmod(runtimeName.constData(), 0777) == 0; },
       "others may write to the folder"},
      {"a runtime folder of another user's",
       [&] { return ::geteuid() == 0 && ::chmod(runtimeName.constData(), 0700) == 0 && ::chown(runtimeName.constData(), 65534, 65534) == 0; },
       "belongs to another user"},
      // Planted in the shared folder, leading to a folder that is the user's own.
      {"a link of another user's to a folder of the user's",
       [&] {
         const QByteArray mine = QFile::encodeName(Path(QStringLiteral("mine")));
         return ::geteuid() == 0 && QDir(runtime).removeRecursively() && ::mkdir(mine.constData(), 0700) == 0 &&
                ::symlink(mine.constData(), runtimeName.constData()) == 0 &&
                ::lchown(runtimeName.constData(), 65534, 65534) == 0;
       },
       "is a link of another user"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.setUp()) continue;
    Logged().clear();
    std::unique_ptr<QueryServer> started(QueryServer::Start(nullptr));
    EXPECT_EQ(started, nullptr);
    ASSERT_EQ(Logged().size(), 1) << Joined(Logged());
    EXPECT_TRUE(Logged()[0].startsWith(QStringLiteral("The query server did not start: Cannot listen at ") + runtime))
        << Logged()[0].toStdString();
    EXPECT_TRUE(Logged()[0].contains(QLatin1String(c.reason))) << Logged()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(shared + QStringLiteral("/tillbridge"))) << "it fell back to the shared folder";
  }
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("mine/tillbridge")))) << "the server listened where the link led";
  // A runtime folder not there yet is made for the user alone.
  if (QFileInfo(runtime).isSymLink()) QFile::remove(runtime);
  ::chown(runtimeName.constData(), ::geteuid(), ::getegid());
  QDir(runtime).removeRecursively();
  std::unique_ptr<QueryServer> started(QueryServer::Start(nullptr));
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(started->Path(), runtime + QStringLiteral("/tillbridge"));
  EXPECT_EQ(QFileInfo(runtime).permissions() & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther),
            QFile::Permissions());
}
