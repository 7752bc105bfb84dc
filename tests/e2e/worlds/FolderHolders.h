#pragma once
// Who holds the data folder, as the kernel's table of locks (/proc/locks) shows it: at each
// look, the processes holding an flock on the folder or on its lock file. Looking takes no
// lock and opens nothing in the folder, so it changes nothing of what it watches.
#include <QList>
#include <QSet>
#include <QString>

#include <sys/types.h>

class FolderHolders {
public:
  // A run of looks in which the process held the folder or its lock file.
  struct Span {
    pid_t pid = 0;
    qint64 from = 0; // the first look that saw it
    qint64 to = 0;   // the last
  };

  FolderHolders(QString folder, QString lockFile);

  void Look(qint64 now);
  // The processes seen holding, by spans of consecutive looks.
  QList<Span> Spans() const;
  // Whether the process was seen holding at some look in [from, to].
  bool SeenHolding(pid_t pid, qint64 from, qint64 to) const;
  // The processes seen holding at the last look at or before the moment.
  QSet<pid_t> HoldersAt(qint64 moment) const;
  int Looks() const { return int(looks_.size()); }
  // The longest time between two looks: how late a change can be seen.
  qint64 LongestGap() const { return longestGap_; }
  // How much of [from, to] the world's loop stood still (beyond a look's ordinary gap): a
  // time measured across such a pause holds the test's own wait, not the process's.
  qint64 PausedWithin(qint64 from, qint64 to) const;

private:
  struct LookAt {
    qint64 at = 0;
    QSet<pid_t> holders;
  };
  static QString DeviceInode(const QString& path);

  QString folder_;
  QString lockFile_;
  QString folderId_;
  QList<LookAt> looks_;
  qint64 longestGap_ = 0;
};
