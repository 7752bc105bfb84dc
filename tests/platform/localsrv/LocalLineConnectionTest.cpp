// A connection's replies as the client takes them: a reply larger than the socket holds
// goes out whole however late the client reads, a client that goes away or says it is done
// mid-reply, an idle close, and no descriptor left behind; and the bounds of a connection
// whose client sends without end or many lines at once.
#include "LocalServerFixture.h"
#include "LocalTestClient.h"

namespace {
// Far more than a local socket holds between the two ends.
const QByteArray kBigReply(4 << 20, 'r');

class LocalLineConnectionTest : public LocalServerFixture {
protected:
  LocalLineConnectionTest() {
    answer = [](const QByteArray& line) { return line == "big" ? kBigReply : "echo:" + line; };
  }
  // Lets the server run until the client has its whole reply or the end.
  static QByteArray ReadToLines(LocalTestClient& client, qsizetype lines) {
    PumpUntil([&] { return client.Received().count('\n') >= lines || client.Closed(); });
    return client.Received();
  }
};
} // namespace

// The line after the big reply waits until the client has taken most of it: replies do not
// pile up in the server for a client that does not read.
TEST_F(LocalLineConnectionTest, AReplyLargerThanTheSocketHoldsArrivesWholeWhenTheClientReadsLate) {
  Start();
  LocalTestClient client(Path());
  ASSERT_TRUE(client.Send("big\nafter\n"));
  ASSERT_TRUE(PumpUntil([&] { return seen.size() == 1; }));
  server->Notify("note");
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(seen.size(), 1) << "a line was handed on while a reply of megabytes waited";
  // What the socket holds is not all of it: the rest waits in the server.
  EXPECT_LT(client.Received().size(), kBigReply.size());
  EXPECT_EQ(ReadToLines(client, 3), kBigReply + "\n!note\necho:after\n");
  EXPECT_FALSE(client.Closed());
}

TEST_F(LocalLineConnectionTest, TheClientTakesAnAnswerOfManyReads) {
  Start();
  const QString path = Path();
  const QByteArray reply =
      OffThread([=] { return LocalLineClient::Ask(path, "big", 10000, kBigReply.size()); });
  EXPECT_EQ(reply.size(), kBigReply.size());
  EXPECT_EQ(reply, kBigReply);
}

// The client goes while its reply is half sent: the connection closes once, the process
// lives on (no broken-pipe signal) and the next client is answered.
TEST_F(LocalLineConnectionTest, AClientGoneMidReplyClosesItsConnectionOnce) {
  const SigPipeKills kills;
  Start();
  const int before = OpenDescriptors();
  auto client = std::make_unique<LocalTestClient>(Path());
  int connected = 0;
  QObject::connect(server.get(), &LocalLineServer::ClientConnected, [&] { ++connected; });
  ASSERT_TRUE(client->Send("big\n"));
  ASSERT_TRUE(PumpUntil([&] { return client->Received().size() > 0; }));
  EXPECT_LT(client->Received().size(), kBigReply.size());
  client.reset();
  EXPECT_TRUE(PumpUntil([&] { return server->Connections() == 0; }));
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(server->Connections(), 0);
  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_EQ(Ask("next"), "echo:next");
}

// A client that sends its request and closes its sending end still reads what was replied
// to it; a reply given after the end is dropped, and the connection then closes.
TEST_F(LocalLineConnectionTest, AReplyGivenBeforeTheClientsEndStillReachesIt) {
  Start();
  LocalTestClient client(Path());
  ASSERT_TRUE(client.Send("big\nsmall\n"));
  client.ShutdownSending();
  EXPECT_EQ(ReadToLines(client, 3), kBigReply + "\necho:small\n");
  EXPECT_TRUE(PumpUntil([&] { return client.Closed(); }));
  EXPECT_EQ(client.Received(), kBigReply + "\necho:small\n");
  EXPECT_TRUE(PumpUntil([&] { return server->Connections() == 0; }));
}

// A request is pending when the client goes away: its reply goes nowhere, quietly. A client
// that only closed its sending end still gets it, and the connection closes after it.
TEST_F(LocalLineConnectionTest, ARequestPendingWhenTheClientClosesIsDroppedUnlessItStillReads) {
  const SigPipeKills kills;
  holdReplies = true;
  Start();
  const int before = OpenDescriptors();
  for (const bool wholly : {true, false}) {
    SCOPED_TRACE(wholly ? "closed" : "sending end closed");
    seen.clear();
    auto client = std::make_unique<LocalTestClient>(Path());
    ASSERT_TRUE(client->Send("pending\n"));
    ASSERT_TRUE(PumpUntil([&] { return seen.size() == 1; }));
    EXPECT_TRUE(seen[0].reply.Connected());
    if (wholly) {
      client.reset();
      EXPECT_TRUE(PumpUntil([&] { return !seen[0].reply.Connected(); }));
      seen[0].reply.Send("too late");
    } else {
      client->ShutdownSending();
      for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
      EXPECT_TRUE(seen[0].reply.Connected());
      seen[0].reply.Send("late");
      EXPECT_TRUE(PumpUntil([&] { return client->Closed(); }));
      EXPECT_EQ(client->Received(), "late\n");
    }
    EXPECT_TRUE(PumpUntil([&] { return server->Connections() == 0; }));
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

// The idle close does not wait for a client that does not read: what waits is dropped.
TEST_F(LocalLineConnectionTest, AnIdleCloseDropsWhatTheClientDidNotTake) {
  profile.intervals[QStringLiteral("LocalClientIdle")] = 150;
  Start();
  const int before = OpenDescriptors();
  LocalTestClient client(Path());
  ASSERT_TRUE(client.Send("big\n"));
  ASSERT_TRUE(PumpUntil([&] { return seen.size() == 1; }));
  EXPECT_TRUE(PumpUntil([&] { return server->Connections() == 0; }));
  EXPECT_TRUE(client.Closed());
  EXPECT_LT(client.Received().size(), kBigReply.size());
  EXPECT_EQ(OpenDescriptors(), before + 1); // the client's own
}

// Many clients, answered, refused, gone early or idle: every descriptor the server took is
// closed again.
TEST_F(LocalLineConnectionTest, NoDescriptorIsLeftBehind) {
  profile.intervals[QStringLiteral("LocalClientIdle")] = 100;
  Start();
  server->SetConnectionLimit(8);
  const int before = OpenDescriptors();
  for (int round = 0; round < 3; ++round) {
    std::vector<std::unique_ptr<LocalTestClient>> clients;
    for (int i = 0; i < 12; ++i) {
      clients.push_back(std::make_unique<LocalTestClient>(Path()));
      clients.back()->Send(i % 3 ? "big\n" : "hello\n");
      if (i % 4 == 1) clients.back()->ShutdownSending();
    }
    ASSERT_TRUE(PumpUntil([&] { return seen.size() == 8 * (round + 1); })) << seen.size();
    clients.erase(clients.begin(), clients.begin() + 4);
    EXPECT_TRUE(PumpUntil([&] { return server->Connections() == 0; })) << server->Connections();
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

namespace {
LocalLineConnection* OnlyConnection(LocalLineServer& server) {
  const auto connections = server.findChildren<LocalLineConnection*>(Qt::FindDirectChildrenOnly);
  return connections.size() == 1 ? connections.first() : nullptr;
}

// Lets the events run one turn of the loop at a time (a wait of some milliseconds would run
// many turns) until done; false when it is not done within a few seconds.
template <class Done> bool TurnUntil(Done done) {
  const QDeadlineTimer guard(10000);
  while (!done() && !guard.hasExpired()) QCoreApplication::processEvents();
  return done();
}
} // namespace

// A client that sends without end and never reads what comes back: the connection takes
// what its bounds allow and then reads nothing more, so that the client's writes stop in
// the system and the server holds no more than the bounds however long it goes on; once the
// client reads, the connection goes on.
TEST_F(LocalLineConnectionTest, AClientThatSendsAndNeverReadsIsHeldToTheBounds) {
  Start();
  LocalTestClient client(Path());
  const QByteArray emptyLines(64 * 1024, '\n'); // each one a request
  qsizetype sent = 0;
  int stuck = 0;
  const QDeadlineTimer guard(20000);
  while (sent < (16 << 20) && stuck < 200 && !guard.hasExpired()) {
    const qsizetype took = client.SendSome(emptyLines);
    sent += took;
    const LocalLineConnection* connection = OnlyConnection(*server);
    const bool full = connection && connection->Unsent() >= LocalLineConnection::kUnsentLimit;
    stuck = took == 0 && full ? stuck + 1 : 0;
    QCoreApplication::processEvents();
  }
  EXPECT_LT(sent, 4 << 20) << "the server took everything the client sent";
  LocalLineConnection* connection = OnlyConnection(*server);
  ASSERT_NE(connection, nullptr);
  EXPECT_LE(connection->Unsent(), LocalLineConnection::kUnsentLimit + qsizetype(sizeof "echo:"));
  EXPECT_LE(connection->Awaiting(), LocalLineConnection::kAwaitLimit);
  const qsizetype handed = seen.size();
  for (int i = 0; i < 100; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(seen.size(), handed) << "lines were handed on past the bound";

  EXPECT_TRUE(client.Received().startsWith("echo:\necho:\n"));
  EXPECT_TRUE(PumpUntil([&] { return seen.size() > handed + 100; })) << "the connection did not go on";
}

// Many lines in one write are handed on one a turn of the event loop: another client's
// request is answered long before the last of them.
TEST_F(LocalLineConnectionTest, ManyLinesInOneWriteLetAnotherClientBeAnsweredBetween) {
  Start();
  LocalTestClient busy(Path());
  LocalTestClient other(Path());
  QByteArray many;
  for (int i = 0; i < 1000; ++i) many += "busy\n";
  ASSERT_TRUE(busy.Send(many));
  ASSERT_TRUE(TurnUntil([&] { return !seen.isEmpty(); }));
  for (int i = 0; i < 10; ++i) {
    const qsizetype before = seen.size();
    QCoreApplication::processEvents();
    EXPECT_LE(seen.size() - before, 1) << "more than one line a turn";
  }
  ASSERT_TRUE(other.Send("other\n"));
  ASSERT_TRUE(TurnUntil([&] { return other.CanReadLine(); }));
  EXPECT_EQ(other.ReadLine(), "echo:other\n");
  EXPECT_LT(seen.size(), 100) << "the other client waited for the busy one's lines";
  EXPECT_TRUE(PumpUntil([&] { return seen.size() == 1001; }));
  EXPECT_TRUE(PumpUntil([&] { return busy.Received().count('\n') == 1000; }));
}
