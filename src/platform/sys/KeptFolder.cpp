#include "platform/sys/KeptFolder.h"

#include "platform/sys/FolderPath.h"
#include "platform/sys/SharedMode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
QString KeptReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

int KeptOpen(int folder, const char* name, int flags) {
  int fd = -1;
  do {
    fd = ::openat(folder, name, flags | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Said once a path while the program runs: the same refusal at every session would say
// nothing new.
void SayRefused(const QString& path, const QString& why) {
  static QMutex lock;
  static QSet<QString> said;
  const QMutexLocker locked(&lock);
  if (said.contains(path)) return;
  said.insert(path);
  qWarning("Not used: %s", qUtf8Printable(why));
}

// What stands at the name, looked at without following it and without opening it.
enum class KeptStands { Nothing, Folder, Link, Other, Unseen };

KeptStands WhatStands(int parent, const char* name, struct stat& found, int& error) {
  if (::fstatat(parent, name, &found, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(found.st_mode)) return KeptStands::Folder;
    return S_ISLNK(found.st_mode) ? KeptStands::Link : KeptStands::Other;
  }
  error = errno;
  return error == ENOENT ? KeptStands::Nothing : KeptStands::Unseen;
}

// The folder made, or this user's own found, gets what the parent asks for. Opened without
// following a link, so that one put at the name meanwhile is left alone.
void WidenKept(int parent, const char* name) {
  const int fd = KeptOpen(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
  if (fd < 0) return;
  SharedMode::GiveIn(parent, fd);
  ::close(fd);
}
} // namespace

bool KeptFolder::LinkFollowed(const struct stat& link) { return link.st_uid == ::geteuid() || link.st_uid == 0; }

QString KeptFolder::LinkRefusal() { return QStringLiteral("is another user's link, which is not followed"); }

bool KeptFolder::Ready(const QString& parent, const QString& name, Missing missing, QString* why) {
  const QString path = QDir(parent).filePath(name);
  const auto refused = [&](const QString& reason) {
    const QString text = path + QLatin1Char(' ') + reason;
    SayRefused(path, text);
    if (why) *why = text;
    return false;
  };
  if (missing == Missing::Make && !QFileInfo(parent).isDir()) QDir().mkpath(parent);
  const FolderPath folder(parent);
  if (folder.Fd() < 0) {
    if (folder.Error() == ENOENT && missing == Missing::Leave) return true;
    return refused(QStringLiteral("cannot be reached: ") + KeptReason(folder.Error()));
  }
  const QByteArray local = QFile::encodeName(name);
  // A folder made or taken away meanwhile by another program is looked at again.
  for (int tries = 0; tries < 3; ++tries) {
    struct stat found {};
    int error = 0;
    switch (WhatStands(folder.Fd(), local.constData(), found, error)) {
    case KeptStands::Nothing:
      if (missing == Missing::Leave) return true;
      if (::mkdirat(folder.Fd(), local.constData(), 0777) != 0) {
        if (errno == EEXIST) continue;
        return refused(QStringLiteral("cannot be made: ") + KeptReason(errno));
      }
      WidenKept(folder.Fd(), local.constData());
      return true;
    case KeptStands::Folder: WidenKept(folder.Fd(), local.constData()); return true;
    case KeptStands::Link: {
      if (!LinkFollowed(found)) return refused(LinkRefusal());
      struct stat target {};
      if (::fstatat(folder.Fd(), local.constData(), &target, 0) != 0)
        return refused(QStringLiteral("is a link that leads to no folder: ") + KeptReason(errno));
      if (!S_ISDIR(target.st_mode)) return refused(QStringLiteral("is a link that leads to no folder"));
      return true;
    }
    case KeptStands::Other: return refused(QStringLiteral("is not a folder"));
    case KeptStands::Unseen: return refused(QStringLiteral("cannot be looked at: ") + KeptReason(error));
    }
  }
  return refused(QStringLiteral("changes while it is looked at"));
}

bool KeptFolder::ReadyPath(const QString& path, Missing missing, QString* why) {
  const QFileInfo place(QDir::cleanPath(path));
  return Ready(place.absolutePath(), place.fileName(), missing, why);
}
