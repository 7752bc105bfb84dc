/*
 * Samples /proc/locks to record, at each look, which processes hold an flock on the folder or on
 * its lock file. Both are matched by the device:inode text the table prints. Look appends a timed
 * sample and keeps the longest gap between samples. Spans, SeenHolding and HoldersAt read the
 * samples back, and PausedWithin measures how far looks came later than an ordinary gap. HoldersAt
 * assumes looks were given non-decreasing times.
 */
#include "FolderHolders.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

#include <sys/stat.h>
#include <sys/sysmacros.h>

FolderHolders::FolderHolders(QString folder, QString lockFile)
    : folder_(std::move(folder)), lockFile_(std::move(lockFile)), folderId_(DeviceInode(folder_)) {}

// As /proc/locks names a file: "fe:00:10953698", the device's major and minor in hex.
QString FolderHolders::DeviceInode(const QString& path) {
  struct stat s {};
  if (::stat(QFile::encodeName(path).constData(), &s) != 0) return QString();
  // For example, device major 254, minor 0 and inode 10953698 give "fe:00:10953698": the numbers
  // are two hex digits, and the inode is decimal.
  return QStringLiteral("%1:%2:%3")
      .arg(major(s.st_dev), 2, 16, QLatin1Char('0'))
      .arg(minor(s.st_dev), 2, 16, QLatin1Char('0'))
      .arg(quint64(s.st_ino));
}

void FolderHolders::Look(qint64 now) {
  // The lock file may be made, or made anew, at any time.
  const QString lockId = DeviceInode(lockFile_);
  LookAt look;
  look.at = now;
  QFile table(QStringLiteral("/proc/locks"));
  if (table.open(QIODevice::ReadOnly)) {
    // "1: FLOCK  ADVISORY  WRITE 18302 fe:00:10953698 0 EOF"; a waiter's line has "->".
    for (const QByteArray& line : table.readAll().split('\n')) {
      const QList<QByteArray> fields = line.simplified().split(' ');
      // A waiter's line has "->" in field 1, so it is skipped here, as are POSIX locks. Field 4 is
      // the pid and field 5 the file id.
      if (fields.size() < 6 || fields[1] != "FLOCK") continue;
      const QString id = QString::fromLatin1(fields[5]);
      if (id == folderId_ || (!lockId.isEmpty() && id == lockId)) look.holders.insert(pid_t(fields[4].toInt()));
    }
  }
  if (!looks_.isEmpty()) longestGap_ = std::max(longestGap_, now - looks_.last().at);
  looks_.append(look);
}

qint64 FolderHolders::PausedWithin(qint64 from, qint64 to) const {
  // The loop looks every few tens of milliseconds when it gets the processor.
  constexpr qint64 kOrdinaryGapMs = 500;
  qint64 paused = 0;
  for (qsizetype i = 1; i < looks_.size(); ++i) {
    // For example, looks at 0 and 1200 ms with [0, 1000] give stood 500 and moved 1000, so 500 ms
    // is counted as paused.
    const qint64 stood = std::max(looks_[i - 1].at + kOrdinaryGapMs, from);
    const qint64 moved = std::min(looks_[i].at, to);
    if (moved > stood) paused += moved - stood;
  }
  return paused;
}

QList<FolderHolders::Span> FolderHolders::Spans() const {
  QList<Span> spans;
  QSet<pid_t> before;
  for (const LookAt& look : looks_) {
    for (pid_t pid : look.holders) {
      // A pid held at the previous look extends its latest span; otherwise a new span starts, so a
      // pid that let go and came back gets two spans.
      if (before.contains(pid)) {
        for (qsizetype i = spans.size() - 1; i >= 0; --i)
          if (spans[i].pid == pid) {
            spans[i].to = look.at;
            break;
          }
      } else {
        spans.append({pid, look.at, look.at});
      }
    }
    before = look.holders;
  }
  return spans;
}

bool FolderHolders::SeenHolding(pid_t pid, qint64 from, qint64 to) const {
  for (const LookAt& look : looks_)
    if (look.at >= from && look.at <= to && look.holders.contains(pid)) return true;
  return false;
}

QSet<pid_t> FolderHolders::HoldersAt(qint64 moment) const {
  QSet<pid_t> holders;
  for (const LookAt& look : looks_) {
    // Looks are in time order, so the last one at or before the moment wins; before the first
    // look, the result is empty.
    if (look.at > moment) break;
    holders = look.holders;
  }
  return holders;
}
