#include "platform/localsrv/LocalSocketPath.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString UserName() {
  passwd entry{};
  passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name[0])
    return QFile::decodeName(found->pw_name);
  return QString::number(::geteuid());
}
} // namespace

namespace LocalSocketPath {
QString RuntimeFolder() {
  const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!folder.isEmpty()) return QDir::cleanPath(folder);
  return QDir::cleanPath(QDir::tempPath() + QStringLiteral("/runtime-") + UserName());
}

QString ForService(const QString& service, const char* overrideVariable) {
  if (overrideVariable) {
    const QString path = qEnvironmentVariable(overrideVariable);
    if (!path.isEmpty()) return path;
  }
  return RuntimeFolder() + QLatin1Char('/') + service;
}

QString WhyNotPrivate(const QString& folder) {
  // The name itself must be the user's: a link another user planted (in the shared
  // temporary folder, say) would choose the folder, even one of the user's own. A link of
  // the user's own is followed.
  const QByteArray name = QFile::encodeName(folder);
  struct stat found {};
  if (::lstat(name.constData(), &found) == 0 && S_ISLNK(found.st_mode) && found.st_uid != ::geteuid())
    return QStringLiteral("the folder %1 is a link of another user").arg(folder);
  if (::stat(name.constData(), &found) != 0)
    return QStringLiteral("the folder %1 cannot be used: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
  if (!S_ISDIR(found.st_mode)) return QStringLiteral("%1 is not a folder").arg(folder);
  if (found.st_uid != ::geteuid()) return QStringLiteral("the folder %1 belongs to another user").arg(folder);
  if (found.st_mode & (S_IWGRP | S_IWOTH)) return QStringLiteral("others may write to the folder %1").arg(folder);
  return QString();
}
} // namespace LocalSocketPath
