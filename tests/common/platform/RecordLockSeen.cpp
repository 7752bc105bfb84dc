/*
 * Forks a child that opens the file read-only, asks F_GETLK whether a write lock on the range
 * would be blocked, and writes the whole RecordLockSeen into a pipe. The parent reads it and reaps
 * the child. It returns a default value with asked false when the pipe, fork or read fails.
 */
#include "RecordLockSeen.h"

#include <QFile>

#include <sys/wait.h>
#include <unistd.h>

RecordLockSeen SeenFromAnotherProcess(const QString& path, off_t start, off_t length) {
  const QByteArray local = QFile::encodeName(path);
  int answer[2] = {-1, -1};
  if (::pipe(answer) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    RecordLockSeen seen;
    const int fd = ::open(local.constData(), O_RDONLY | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    if (fd >= 0 && ::fcntl(fd, F_GETLK, &lock) == 0) seen = {lock.l_type, lock.l_type == F_UNLCK ? 0 : lock.l_pid, true};
    ::_exit(::write(answer[1], &seen, sizeof seen) == sizeof seen ? 0 : 1);
  }
  ::close(answer[1]);
  RecordLockSeen seen;
  if (child < 0 || ::read(answer[0], &seen, sizeof seen) != sizeof seen) seen = {};
  ::close(answer[0]);
  if (child > 0) ::waitpid(child, nullptr, 0);
  return seen;
}
