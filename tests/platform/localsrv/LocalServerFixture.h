#pragma once
// What the tests of the local line server and its client share: a server on the test's
// thread in a folder of its own, with a scaled timing profile, and ways to let its events
// run while a client works.
#include "platform/localsrv/LocalLineClient.h"
#include "platform/localsrv/LocalLineServer.h"
#include "platform/sys/TimingProfile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>

// Runs the work on a thread of its own while this thread handles the server's events (for a
// minute at most: what happens soon on any machine has happened by then).
template <class Work> auto OffThread(Work work) {
  auto future = std::async(std::launch::async, work);
  const QDeadlineTimer guard(60000);
  while (future.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && !guard.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return future.get();
}

template <class Done> bool PumpUntil(Done done) {
  const QDeadlineTimer guard(60000);
  while (!done() && !guard.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

// The descriptors this process has open now.
inline int OpenDescriptors() { return int(QDir(QStringLiteral("/proc/self/fd")).count()) - 2; }

// While it lives a write to a socket whose reader has gone ends the process, as it does in
// a program that has not said otherwise.
class SigPipeKills {
public:
  SigPipeKills() {
    struct sigaction kills {};
    kills.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &kills, &saved_);
  }
  ~SigPipeKills() { ::sigaction(SIGPIPE, &saved_, nullptr); }

private:
  struct sigaction saved_ {};
};

class LocalServerFixture : public ::testing::Test {
protected:
  LocalServerFixture() {
    profile.scale = 0.01;
    // A client on a busy machine may wait longer than a scaled idle time between its
    // connect and its request; the tests of idling set the time they need.
    profile.intervals[QStringLiteral("LocalClientIdle")] = 30000;
  }
  QString Path() const { return dir.path() + QStringLiteral("/svc"); }
  // A server that answers "echo:" and the line (or what answer gives for it), or keeps the
  // reply for later.
  void Start(qsizetype limit = 64) {
    server = std::make_unique<LocalLineServer>(limit, [this](const LocalLineServer::Request& r) {
      seen.append(r);
      if (holdReplies) return;
      r.reply.Send(answer ? answer(r.line) : (r.overlong ? "long:" : "echo:") + r.line);
    });
    server->Listen(Path());
  }
  QByteArray Ask(const QByteArray& line, int timeoutMs = 30000) {
    const QString path = Path();
    return OffThread([=] { return LocalLineClient::Ask(path, line, timeoutMs); });
  }

  TimingProfile profile;
  ScopedTimingProfile scopedProfile{profile};
  QTemporaryDir dir;
  std::unique_ptr<LocalLineServer> server;
  QList<LocalLineServer::Request> seen;
  bool holdReplies = false;
  std::function<QByteArray(const QByteArray&)> answer;
};
