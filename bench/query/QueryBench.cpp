// Requests per second of the query server against a plain echo server with the same
// line framing, both on a local socket in this process: a client on one connection sends
// a request and waits for its reply, again and again. The query is "Available" of a
// stored machine: the machine looked up, the answer file emptied and then written.
//
// Then the memory the process holds while a client sends requests for five seconds and
// never reads a reply: the server stops reading it, so the figure stays flat.
#include "app/query/QueryServer.h"
#include "app/query/QueryService.h"
#include "crs3000/Crs3000RomClasses.h"
#include "model/MachineList.h"
#include "model/tMachine.h"
#include "platform/engine/TSession.h"
#include "platform/localsrv/LocalLineServer.h"
#include "platform/localsrv/LocalSocketConnect.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
QTemporaryDir home;
double echoRate = 0;
double queryRate = 0;

QString QueryPath() { return home.filePath(QStringLiteral("query.sock")); }
QString EchoPath() { return home.filePath(QStringLiteral("echo.sock")); }

// The servers run on a thread of their own, with the stored data they read.
class ServerThread : public QThread {
public:
  QSemaphore ready;

protected:
  void run() override {
    tMachine machine;
    machine.MachineId = QStringLiteral("Front");
    machine.SetEcr(tEcr::New(tEcrCrs3000V0302::StaticClass()));
    AddMachine(machine);
    QueryServer query(QueryPath());
    LocalLineServer echo(QueryService::kRequestLimit, [](const LocalLineServer::Request& r) { r.reply.Send(r.line); });
    echo.Listen(EchoPath());
    ready.release();
    exec();
    CloseMachineFile();
    TSession::Default().CloseAll();
  }
};

// Round trips on one connection; the requests per second of the best run.
void RoundTrips(benchmark::State& state, const QString& path, const QByteArray& line, const QByteArray& expected,
                double& best) {
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(5000)) return state.SkipWithError("no server");
  QElapsedTimer timer;
  timer.start();
  QByteArray reply;
  for (auto _ : state) {
    socket.write(line + '\n');
    socket.waitForBytesWritten(5000);
    while (!socket.canReadLine())
      if (!socket.waitForReadyRead(5000)) return state.SkipWithError("no reply");
    reply = socket.readLine();
  }
  const double rate = double(state.iterations()) * 1e9 / double(timer.nsecsElapsed());
  if (reply != expected + '\n') return state.SkipWithError(reply.constData());
  best = std::max(best, rate);
  state.counters["requests/s"] = rate;
}

void EchoServer(benchmark::State& state) {
  const QByteArray line = "Available\tFront\t" + home.filePath(QStringLiteral("answer.txt")).toUtf8() + "\t1";
  RoundTrips(state, EchoPath(), line, line, echoRate);
}

void QueryServerRequests(benchmark::State& state) {
  const QByteArray line = "Available\tFront\t" + home.filePath(QStringLiteral("answer.txt")).toUtf8() + "\t1";
  RoundTrips(state, QueryPath(), line, "OK", queryRate);
}

// The resident memory of this process in kB.
long ResidentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

// A client that sends empty lines (each a request the server refuses) for five seconds
// and never reads: what was taken of them and how much the process grew meanwhile.
void FloodNeverRead() {
  constexpr qsizetype kFlood = 8 << 20;
  const int fd = LocalSocketConnect(QueryPath(), 5000);
  if (fd < 0) return;
  const long before = ResidentKb();
  const QByteArray lines(64 * 1024, '\n');
  qsizetype sent = 0;
  QElapsedTimer flooding;
  flooding.start();
  while (sent < kFlood && flooding.elapsed() < 5000) {
    const ssize_t n = ::send(fd, lines.constData(), size_t(lines.size()), MSG_NOSIGNAL);
    if (n > 0) {
      sent += n;
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) break;
    pollfd room{fd, POLLOUT, 0};
    ::poll(&room, 1, 100);
  }
  const long after = ResidentKb();
  std::printf("a client that sends requests for 5 s (at most %lld MB) and never reads: %lld kB of them were taken, "
              "the process grew by %ld kB (%ld kB before, %ld kB after)\n",
              (long long)(kFlood >> 20), (long long)(sent >> 10), after - before, before, after);
  ::close(fd);
}
} // namespace

BENCHMARK(EchoServer)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(QueryServerRequests)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(3);

int main(int argc, char** argv) {
  qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
  QDir().mkpath(home.filePath(QStringLiteral("config/tillbridge")));
  QCoreApplication app(argc, argv);
  ServerThread servers;
  servers.start();
  servers.ready.acquire();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FloodNeverRead();
  servers.quit();
  servers.wait();
  if (echoRate > 0 && queryRate > 0)
    std::printf("one request at a time on one connection (best run): echo %.0f requests/s, query server %.0f "
                "requests/s, ratio %.2f (target >= 0.3)\n",
                echoRate, queryRate, queryRate / echoRate);
  return 0;
}
