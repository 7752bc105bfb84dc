/*
 * Keeps parsed profile texts by path, each with the stat stamp it was read under. Text stats the
 * file and returns the kept text when the stamp matches; otherwise it reads and parses the file,
 * keeping the result only when both file times are at least kSettledMs old. Forget drops one path.
 * One mutex guards the map, but reading and parsing run outside it, so two threads may parse the
 * same file at once.
 */
#include "platform/profile/ProfileReadCache.h"

#include "platform/sys/Clock.h"

#include <QFile>
#include <QHash>
#include <mutex>
#include <sys/stat.h>

namespace {
// When the map is full it is emptied whole, not trimmed: a 65th distinct file clears the other 64.
constexpr qsizetype kKeptFiles = 64;
// Far longer than the file system's clock tick (a few milliseconds at most).
constexpr qint64 kSettledMs = 200;

struct Stamp {
  dev_t device;
  ino_t inode;
  off_t size;
  timespec modified, changed;
  bool operator==(const Stamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
  bool Settled() const {
    const qint64 now = Clock::Current().Now().toMSecsSinceEpoch();
    // Example: with now at 10,000 ms and a modification at 9,900 ms, the gap of 100 is under 200,
    // so the text is not kept.
    return now - Ms(modified) >= kSettledMs && now - Ms(changed) >= kSettledMs;
  }
  // Nanoseconds are cut to whole milliseconds, for example 1.9999 s gives 1999.
  static qint64 Ms(const timespec& t) { return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000; }
};

std::optional<Stamp> StampOf(const QString& path) {
  struct stat st {};
  // Missing paths, directories and device nodes give nullopt and read as empty.
  if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

struct Kept {
  Stamp stamp;
  std::shared_ptr<const ProfileText> text;
};

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

QHash<QString, Kept>& Files() {
  static QHash<QString, Kept> files;
  return files;
}

const std::shared_ptr<const ProfileText>& Empty() {
  // One empty text is shared for every missing or unreadable file and is never put in the map.
  static const std::shared_ptr<const ProfileText> empty = std::make_shared<const ProfileText>();
  return empty;
}
} // namespace

std::shared_ptr<const ProfileText> ProfileReadCache::Text(const QString& path) {
  const std::optional<Stamp> stamp = StampOf(path);
  if (!stamp) return Empty();
  {
    std::lock_guard hold(Lock());
    const auto it = Files().constFind(path);
    // A hit needs device, inode, size and both times to match, so a file replaced by rename has a
    // new inode and is read again.
    if (it != Files().cend() && it->stamp == *stamp) return it->text;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Empty();
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return Empty();
  auto text = std::make_shared<const ProfileText>(ProfileText::Parse(bytes));
  // The times are those seen before the read: a change made meanwhile gives the file new
  // ones, and the next look reads it again.
  if (stamp->Settled()) {
    std::lock_guard hold(Lock());
    if (Files().size() >= kKeptFiles) Files().clear();
    Files().insert(path, Kept{*stamp, text});
  }
  return text;
}

void ProfileReadCache::Forget(const QString& path) {
  std::lock_guard hold(Lock());
  Files().remove(path);
}
