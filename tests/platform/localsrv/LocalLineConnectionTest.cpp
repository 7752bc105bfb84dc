// A connection's replies as the client takes them: a reply larger than the socket holds
// goes out whole however late the client reads, a client that goes away or says it is done
// mid-reply, an idle close, and no descriptor left behind.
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

TEST_F(LocalLineConnectionTest, AReplyLargerThanTheSocketHoldsArrivesWholeWhenTheClientReadsLate) {
  Start();
  LocalTestClient client(Path());
  ASSERT_TRUE(client.Send("big\nafter\n"));
  ASSERT_TRUE(PumpUntil([&] { return seen.size() == 2; }));
  server->Notify("note");
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  // What the socket holds is not all of it: the rest waits in the server.
  EXPECT_LT(client.Received().size(), kBigReply.size());
  EXPECT_EQ(ReadToLines(client, 3), kBigReply + "\necho:after\n!note\n");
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

// A request is pending when the client closes: its reply goes nowhere, quietly, whether the
// client closed both ends or only its sending end.
TEST_F(LocalLineConnectionTest, ARequestPendingWhenTheClientClosesIsDropped) {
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
    if (wholly)
      client.reset();
    else
      client->ShutdownSending();
    EXPECT_TRUE(PumpUntil([&] { return !seen[0].reply.Connected(); }));
    seen[0].reply.Send("too late");
    EXPECT_EQ(server->Connections(), 0);
    if (client) {
      EXPECT_TRUE(client->Closed());
      EXPECT_EQ(client->Received(), "");
    }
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
