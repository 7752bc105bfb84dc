/*
 * Builds the environment the tests start the program under and waits on its query server.
 * ProgramEnvironment points HOME and the XDG folders into the test's home and picks the offscreen
 * platform. WaitForQueryServer polls for the socket's file. AskOnceStartedUp keeps asking while
 * the server does not listen yet or answers that start-up has not ended.
 */
#include "ProgramEnvironment.h"

#include "app/forms/MainQueryServer.h"
#include "platform/localsrv/LocalLineClient.h"
#include "platform/localsrv/LocalSrvErrors.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

QProcessEnvironment ProgramEnvironment(const QString& home, const QString& socket) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  if (!socket.isEmpty()) env.insert(QStringLiteral("TILLBRIDGE_QUERY_SOCKET"), socket);
  return env;
}

bool WaitForQueryServer(const QProcess& program, const QString& socket) {
  const QDeadlineTimer started(60000);
  while (!QFileInfo::exists(socket) && !started.hasExpired() && program.state() == QProcess::Running)
    QThread::msleep(20);
  return QFileInfo::exists(socket);
}

QByteArray AskOnceStartedUp(const QString& socket, const QByteArray& line, int timeoutMs) {
  const QByteArray starting = QByteArrayLiteral("ERR ") + kStartingReason;
  const QDeadlineTimer deadline(timeoutMs);
  for (;;) {
    QByteArray reply;
    try {
      // The timeout is at least 1 ms, even once the deadline has run out, so the client is never
      // handed zero or a negative time.
      reply = LocalLineClient::Ask(socket, line, int(std::max<qint64>(deadline.remainingTime(), 1)));
    } catch (const ELocalClient&) {
      // The socket's file is there from its bind, a moment before the server listens.
      if (deadline.hasExpired()) throw;
      QThread::msleep(20);
      continue;
    }
    // A reply other than the start-up refusal returns at once; the refusal itself returns only
    // once the time is up.
    if (reply != starting || deadline.hasExpired()) return reply;
    QThread::msleep(20);
  }
}
