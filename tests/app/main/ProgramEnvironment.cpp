#include "ProgramEnvironment.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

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
