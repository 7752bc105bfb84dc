// The main window's query server: answering a query leaves the window as the user put it,
// normal, maximised or minimised; the server goes with its owner; until the window has
// started up every request is refused with the reason, and nothing is written for it.
#include "JobsFixture.h"
#include "LocalTestClient.h"
#include "RecordingEffector.h"

#include "app/TMainActivation.h"
#include "app/forms/MainQueryServer.h"
#include "app/forms/TfrmMainMenu.h"
#include "app/query/QueryServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class MainQueryServerTest : public JobsFixture {
protected:
  MainQueryServerTest() { qputenv("TILLBRIDGE_QUERY_SOCKET", SocketPath().toUtf8()); }
  ~MainQueryServerTest() override { qunsetenv("TILLBRIDGE_QUERY_SOCKET"); }

  QString SocketPath() const { return folder.filePath(QStringLiteral("q.sock")); }
  static void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // The reply line to a request, asked as another program would while this thread runs the
  // window and the server.
  QByteArray Ask(const QByteArray& line) {
    QByteArray reply;
    {
      LocalTestClient client(SocketPath());
      client.Send(line + '\n');
      const QDeadlineTimer guard(10000);
      while (!client.CanReadLine() && !guard.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      reply = client.ReadLine();
    }
    Settle();
    return reply;
  }

  QTemporaryDir folder;
  RecordingEffector effector;
  TMainActivation activation;
};
} // namespace

TEST_F(MainQueryServerTest, AQueryLeavesTheMainWindowAsItWas) {
  const QByteArray request = "MachineList\t\t" + folder.filePath(QStringLiteral("answer.txt")).toUtf8() + '\t';
  for (const Qt::WindowState state : {Qt::WindowNoState, Qt::WindowMaximized, Qt::WindowMinimized}) {
    SCOPED_TRACE(int(state));
    TfrmMainMenu window(effector, activation);
    window.setWindowState(state);
    window.show();
    Settle();
    QueryServer* server = StartMainQueryServer(window, activation);
    ASSERT_NE(server, nullptr);
    AnswerOnceStartedUp(server, window);
    const Qt::WindowStates before = window.windowState();
    EXPECT_EQ(Ask(request), "OK\n");
    EXPECT_EQ(Ask(request), "OK\n");
    EXPECT_EQ(window.windowState(), before);
    EXPECT_TRUE(window.isVisible());
  }
  // Each window took its server with it.
  EXPECT_FALSE(QFileInfo::exists(SocketPath()));
}

TEST_F(MainQueryServerTest, BeforeTheWindowHasStartedUpRequestsAreRefusedWithTheReason) {
  const QString answer = folder.filePath(QStringLiteral("answer.txt"));
  const QByteArray request = "MachineList\t\t" + answer.toUtf8() + '\t';
  QObject owner;
  QueryServer* server = StartMainQueryServer(owner, activation);
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(Ask(request), QByteArray("ERR ") + kStartingReason + '\n');
  EXPECT_FALSE(QFileInfo::exists(answer));

  TfrmMainMenu window(effector, activation);
  AnswerOnceStartedUp(server, window);
  EXPECT_EQ(Ask(request), QByteArray("ERR ") + kStartingReason + '\n') << "answered before the first activation";
  EXPECT_FALSE(QFileInfo::exists(answer));
  window.show();
  const QDeadlineTimer guard(10000);
  while (!window.StartUpEnded() && !guard.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  ASSERT_TRUE(window.StartUpEnded());
  EXPECT_EQ(Ask(request), "OK\n");
  EXPECT_TRUE(QFileInfo::exists(answer));
}
