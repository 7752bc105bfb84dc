#include "platform/engine/DataFolderHolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
// The list of locks grows with every lock of the system; a folder's is found long before.
constexpr qsizetype kMostProcRead = 8 * 1024 * 1024;
// Field 22 of a process's stat, its start in clock ticks after the boot, counted from the
// field after the name (field 3).
constexpr int kStartTicksField = 22 - 3;

QByteArray ProcFile(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  QByteArray bytes;
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || bytes.size() + got > kMostProcRead) break;
    bytes.append(buffer, qsizetype(got));
  }
  ::close(fd);
  return bytes;
}

QByteArray ProcessFile(pid_t pid, const char* name) { return ProcFile("/proc/" + QByteArray::number(pid) + '/' + name); }

QString ComputerName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return QString::fromLocal8Bit(name);
}

QString UserName(uid_t uid) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
    return QString::fromLocal8Bit(found->pw_name);
  return QString::number(uid);
}

// What the system shows of a running process.
struct ProcessFacts {
  QString program, user, started;
};

bool ReadFacts(pid_t pid, ProcessFacts& facts) {
  const QByteArray comm = ProcessFile(pid, "comm").trimmed();
  const QByteArray stat = ProcessFile(pid, "stat");
  if (comm.isEmpty() || stat.isEmpty()) return false;
  facts.program = QString::fromLocal8Bit(comm);
  // The effective user of the status: the owner of the process's folder is root once a
  // process changed its user (it is no longer dumpable).
  for (const QByteArray& line : ProcessFile(pid, "status").split('\n')) {
    if (!line.startsWith("Uid:")) continue;
    const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
    if (ids.size() > 1) facts.user = UserName(uid_t(ids[1].toULong()));
  }
  // The name may hold spaces and brackets: the fields follow its last bracket.
  const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 1).simplified().split(' ');
  qint64 boot = 0;
  for (const QByteArray& line : ProcFile("/proc/stat").split('\n'))
    if (line.startsWith("btime ")) boot = line.mid(6).trimmed().toLongLong();
  const long ticks = ::sysconf(_SC_CLK_TCK);
  if (fields.size() > kStartTicksField && boot > 0 && ticks > 0) {
    const qint64 started = boot + fields[kStartTicksField].toLongLong() / ticks;
    facts.started = QDateTime::fromSecsSinceEpoch(started).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  }
  return true;
}

QString Described(const QString& program, const QString& computer, const QString& user, const QString& pid,
                  const QString& started) {
  QStringList parts;
  if (!user.isEmpty()) parts << QStringLiteral("user ") + user;
  if (!pid.isEmpty()) parts << QStringLiteral("process ") + pid;
  if (!started.isEmpty()) parts << QStringLiteral("started ") + started;
  QString name = program.isEmpty() ? QStringLiteral("another program") : program;
  if (!computer.isEmpty()) name += QStringLiteral(" on ") + computer;
  return parts.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, parts.join(QStringLiteral(", ")));
}

QHash<QString, QString> TextFields(const QByteArray& text) {
  QHash<QString, QString> fields;
  for (const QByteArray& line : text.split('\n')) {
    const qsizetype at = line.indexOf('=');
    if (at > 0) fields.insert(QString::fromUtf8(line.left(at)).trimmed(), QString::fromUtf8(line.mid(at + 1)).trimmed());
  }
  return fields;
}

// One line of the list of locks: "1: FLOCK  ADVISORY  WRITE 1234 fe:00:10954209 0 EOF"; a
// process waiting for a lock is listed with "->" before the kind.
bool FlockOn(const QList<QByteArray>& fields, const DataFolderHolder::LockedFile& file, pid_t& pid) {
  if (fields.size() < 6 || fields[1] != "FLOCK") return false;
  const QList<QByteArray> place = fields[5].split(':');
  if (place.size() != 3) return false;
  bool ok[3] = {false, false, false};
  const unsigned deviceMajor = place[0].toUInt(&ok[0], 16), deviceMinor = place[1].toUInt(&ok[1], 16);
  const qulonglong inode = place[2].toULongLong(&ok[2]);
  if (!ok[0] || !ok[1] || !ok[2] || inode != file.inode || deviceMajor != major(file.device) ||
      deviceMinor != minor(file.device))
    return false;
  pid = pid_t(fields[4].toLong());
  return pid > 0;
}
} // namespace

QByteArray DataFolderHolder::OwnText() {
  ProcessFacts self;
  ReadFacts(::getpid(), self);
  QString program = QCoreApplication::applicationName();
  if (program.isEmpty()) program = self.program;
  const QStringList lines{QStringLiteral("program=") + program, QStringLiteral("user=") + UserName(::geteuid()),
                          QStringLiteral("pid=") + QString::number(::getpid()), QStringLiteral("started=") + self.started,
                          QStringLiteral("computer=") + ComputerName()};
  return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

QList<pid_t> DataFolderHolder::Holders(const LockedFile& file) {
  QList<pid_t> holders;
  for (const QByteArray& line : ProcFile("/proc/locks").split('\n')) {
    pid_t pid = 0;
    if (FlockOn(line.simplified().split(' '), file, pid) && !holders.contains(pid)) holders << pid;
  }
  return holders;
}

// The text names the holder only where it names a process the system shows holding a lock,
// or where the system shows none: an earlier holder's text is never taken for another's.
QString DataFolderHolder::Name(const QList<pid_t>& holders, const QByteArray& text) {
  const QHash<QString, QString> told = TextFields(text);
  const QString own = ComputerName();
  const QString computer = told.value(QStringLiteral("computer"));
  const bool here = computer.isEmpty() || computer == own;
  const QString toldPid = told.value(QStringLiteral("pid"));
  for (const pid_t pid : holders) {
    const bool named = here && toldPid == QString::number(pid);
    ProcessFacts facts;
    if (!ReadFacts(pid, facts)) {
      if (!named) continue;
      // Hidden from this user: the holder's own text tells it.
      return Described(told.value(QStringLiteral("program")), QString(), told.value(QStringLiteral("user")), toldPid,
                       told.value(QStringLiteral("started")));
    }
    const QString program = named && !told.value(QStringLiteral("program")).isEmpty() ? told.value(QStringLiteral("program"))
                                                                                       : facts.program;
    return Described(program, QString(), facts.user, QString::number(pid), facts.started);
  }
  if (!holders.isEmpty()) return Described(QString(), QString(), QString(), QString::number(holders.first()), QString());
  if (toldPid.isEmpty()) return Described(QString(), QString(), QString(), QString(), QString());
  return Described(told.value(QStringLiteral("program")), here ? QString() : computer, told.value(QStringLiteral("user")),
                   toldPid, told.value(QStringLiteral("started")));
}
