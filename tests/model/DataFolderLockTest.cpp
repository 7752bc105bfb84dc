// The lock file of a data folder: whoever makes it, every user who may write the folder can
// open it, and no one else; a lock file an earlier version made for its user alone is
// shared so when that user opens it again; another account's lock file is held where this
// user may read it, a link at the name is made a lock file anew and a FIFO serves as one; a
// lock file that cannot be opened is named with the reason. The cases with another user run
// as root (the file is given to the folder's owner; a child process takes the lock as that
// user) and are skipped otherwise.
#include "PlantedName.h"

#include "model/DataFolderLock.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr char kLock[] = ".unkept.lock";
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

#define SKIP_UNLESS_ROOT() \
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user and run a process as that user"

struct stat StatOf(const QString& path) {
  struct stat s {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &s), 0) << path.toStdString();
  return s;
}

// Sets the process's umask for the scope.
class ScopedUmask {
public:
  explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old_); }

private:
  mode_t old_;
};

// A folder of the user nobody with the permissions given.
QString NobodysFolder(const QTemporaryDir& dir, const char* name, mode_t mode) {
  const QString folder = dir.filePath(QLatin1String(name));
  EXPECT_TRUE(QDir().mkpath(folder));
  const QByteArray path = QFile::encodeName(folder);
  EXPECT_EQ(::chown(path.constData(), kNobody, kNoGroup), 0);
  EXPECT_EQ(::chmod(path.constData(), mode), 0);
  return folder;
}

// Takes the folder's lock in a child process of the user nobody: 0 when it was held and
// nothing was wrong, 1 when it was not held, 2 when it names a problem.
int LockAsNobody(const QString& folder, TDataFolderLock::Mode mode) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
    const TDataFolderLock lock(folder, kLock, mode);
    ::_exit(!lock.Held() ? 1 : lock.Problem().isEmpty() ? 0 : 2);
  }
  int status = -1;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

// Read and write for each of owner and group that may write the folder (write and search),
// read alone for others that may (a lock needs no more), nothing for anyone else.
TEST(DataFolderLockTest, TheFileMayBeUsedByThoseWhoMayWriteTheFolder) {
  const struct {
    mode_t folder, file;
  } cases[] = {{0700, 0600}, {0755, 0600}, {0775, 0660}, {02770, 0660}, {0730, 0660},
               {0760, 0600}, {0777, 0664}, {01777, 0664}, {0703, 0604}, {0500, 0}};
  for (const auto& c : cases) EXPECT_EQ(TDataFolderLock::FileMode(c.folder), c.file) << std::oct << c.folder;
}

// Root's first run in a shop's folder makes the lock file for the folder's owner and group,
// whatever root's umask: the shop's user then takes the lock, shared or alone.
TEST(DataFolderLockTest, AFileRootMakesInAnotherUsersFolderIsThatUsersToOpen) {
  SKIP_UNLESS_ROOT();
  QTemporaryDir dir;
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const ScopedUmask mask(022);
  const struct {
    const char* name;
    mode_t folder, file;
  } cases[] = {{"own", 0700, 0600}, {"shared", 0770, 0660}, {"readable", 0755, 0600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = NobodysFolder(dir, c.name, c.folder);
    {
      const TDataFolderLock root(folder, kLock, TDataFolderLock::Mode::AloneIfFree);
      ASSERT_TRUE(root.Held());
      EXPECT_EQ(root.Problem(), QString());
    }
    const struct stat made = StatOf(QDir(folder).filePath(QLatin1String(kLock)));
    EXPECT_EQ(made.st_uid, kNobody);
    EXPECT_EQ(made.st_gid, kNoGroup);
    EXPECT_EQ(made.st_mode & 07777, c.file) << std::oct << (made.st_mode & 07777);
    EXPECT_EQ(LockAsNobody(folder, TDataFolderLock::Mode::AloneIfFree), 0);
    {
      const TDataFolderLock root(folder, kLock, TDataFolderLock::Mode::Shared);
      ASSERT_TRUE(root.Held());
      EXPECT_EQ(LockAsNobody(folder, TDataFolderLock::Mode::Shared), 0) << "shared with root";
      EXPECT_EQ(LockAsNobody(folder, TDataFolderLock::Mode::AloneIfFree), 1) << "not alone while root holds it";
    }
  }
}

// A lock file an earlier version made for root alone is the folder's again once root opens
// it; a file that is more than an empty lock file (a second name of another file, a file
// with content) is left as it is.
TEST(DataFolderLockTest, RootsOwnLockFileOfAnEarlierVersionIsSharedAgain) {
  SKIP_UNLESS_ROOT();
  QTemporaryDir dir;
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const struct {
    const char* name;
    bool secondName;
    QByteArray content;
    bool shared;
  } cases[] = {{"earlier", false, {}, true}, {"linked", true, {}, false}, {"written", false, "data", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = NobodysFolder(dir, c.name, 0770);
    const QString file = QDir(folder).filePath(QLatin1String(kLock));
    const QByteArray path = QFile::encodeName(file);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, c.content.constData(), size_t(c.content.size())), c.content.size());
    ::close(fd);
    if (c.secondName) {
      const QByteArray second = QFile::encodeName(dir.filePath(QStringLiteral("second name")));
      ASSERT_EQ(::link(path.constData(), second.constData()), 0);
    }

    EXPECT_TRUE(TDataFolderLock(folder, kLock, TDataFolderLock::Mode::Shared).Held());
    const struct stat after = StatOf(file);
    EXPECT_EQ(after.st_uid, c.shared ? kNobody : 0u);
    EXPECT_EQ(after.st_mode & 07777, c.shared ? 0660u : 0600u) << std::oct << (after.st_mode & 07777);
    EXPECT_EQ(LockAsNobody(folder, TDataFolderLock::Mode::Shared), c.shared ? 0 : 1);
  }
}

// A lock file that cannot be opened is named with the system's reason, and so is one that
// cannot be made; another program's lock is no problem.
TEST(DataFolderLockTest, ALockFileThatCannotBeOpenedIsNamedWithTheReason) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QLatin1String(kLock));
  ASSERT_TRUE(QDir().mkdir(file));
  const TDataFolderLock blocked(dir.path(), kLock, TDataFolderLock::Mode::Shared);
  EXPECT_FALSE(blocked.Held());
  EXPECT_EQ(blocked.Problem(), QStringLiteral("Cannot open the lock file %1: Is a directory").arg(file));

  const QString gone = dir.filePath(QStringLiteral("gone"));
  const TDataFolderLock missing(gone, kLock, TDataFolderLock::Mode::AloneIfFree);
  EXPECT_FALSE(missing.Held());
  EXPECT_EQ(missing.Problem(),
            QStringLiteral("Cannot open the lock file %1/%2: No such file or directory").arg(gone, QLatin1String(kLock)));

  QTemporaryDir other;
  const TDataFolderLock shared(other.path(), kLock, TDataFolderLock::Mode::Shared);
  ASSERT_TRUE(shared.Held());
  const TDataFolderLock alone(other.path(), kLock, TDataFolderLock::Mode::AloneIfFree);
  EXPECT_FALSE(alone.Held());
  EXPECT_EQ(alone.Problem(), QString());
}

namespace {
// The lock as a shop's account (the user nobody) takes it in a child process, twice over
// (as two programs of that account do): 0 when the first is held shared and then the
// second not alone, 1 when the first is not held, 2 when the second is held alone too.
// Where the first is not held, its problem goes to the pipe.
int SharedTwiceAsNobody(const QString& folder, int said) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
    const TDataFolderLock first(folder, kLock, TDataFolderLock::Mode::Shared);
    if (!first.Held()) {
      const QByteArray problem = first.Problem().toUtf8();
      if (::write(said, problem.constData(), size_t(problem.size())) != problem.size()) ::_exit(4);
      ::_exit(1);
    }
    const TDataFolderLock second(folder, kLock, TDataFolderLock::Mode::AloneIfFree);
    ::_exit(second.Held() ? 2 : 0);
  }
  int status = -1;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

// Another account's lock file stops no program of this account where this user may read it:
// one this user may write or only read is held (shared, and it keeps another holder from
// taking it alone), and meets root's hold of it; one this user may not open is not held, and
// its problem names it with the reason. The file stays as the other account left it.
TEST(DataFolderLockTest, AnotherAccountsLockFileIsHeldWhereThisUserMayReadIt) {
  SKIP_UNLESS_ROOT();
  QTemporaryDir dir;
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const struct {
    const char* name;
    mode_t file;
    bool held;
  } cases[] = {{"writable", 0666, true}, {"readable", 0644, true}, {"private", 0600, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = dir.filePath(QLatin1String(c.name));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const QString file = QDir(folder).filePath(QLatin1String(kLock));
    const QByteArray path = QFile::encodeName(file);
    const int made = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(made, 0);
    ASSERT_EQ(::fchmod(made, c.file), 0);
    ::close(made);
    int said[2] = {-1, -1};
    ASSERT_EQ(::pipe(said), 0);

    EXPECT_EQ(SharedTwiceAsNobody(folder, said[1]), c.held ? 0 : 1);
    ::close(said[1]);
    char problem[512] = {};
    const ssize_t length = ::read(said[0], problem, sizeof problem - 1);
    ::close(said[0]);
    EXPECT_EQ(QString::fromUtf8(problem, int(qMax<ssize_t>(length, 0))),
              c.held ? QString() : QStringLiteral("Cannot open the lock file %1: Permission denied").arg(file));
    const struct stat after = StatOf(file);
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_mode & 07777, c.file) << std::oct << (after.st_mode & 07777);
    if (c.held) {
      const TDataFolderLock root(folder, kLock, TDataFolderLock::Mode::Shared);
      ASSERT_TRUE(root.Held());
      EXPECT_EQ(LockAsNobody(folder, TDataFolderLock::Mode::AloneIfFree), 1) << "not alone while root holds it";
    }
  }
}

// A link at the lock's name, whether it leads to a file or nowhere, is no lock file any
// program holds: it goes, never what it leads to, and the lock file is made anew with the
// permissions the folder asks for; two holders then meet on it. A FIFO there serves as the
// lock file and stays; nothing waits on it.
TEST(DataFolderLockTest, ALinkAtTheNameIsMadeALockFileAnewAndAFifoServesAsOne) {
  for (const PlantedName::Kind kind : {PlantedName::Kind::LinkToFile, PlantedName::Kind::DanglingLink, PlantedName::Kind::Fifo}) {
    SCOPED_TRACE(PlantedName::KindName(kind));
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0770), 0);
    const PlantedName planted(dir.path(), QLatin1String(kLock), kind, QByteArray());
    const TDataFolderLock shared(dir.path(), kLock, TDataFolderLock::Mode::Shared);
    ASSERT_TRUE(shared.Held());
    EXPECT_EQ(shared.Problem(), QString());
    const TDataFolderLock alone(dir.path(), kLock, TDataFolderLock::Mode::AloneIfFree);
    EXPECT_FALSE(alone.Held()) << "the two meet on one file";
    EXPECT_EQ(alone.Problem(), QString());
    if (kind == PlantedName::Kind::Fifo) {
      EXPECT_TRUE(planted.Untouched());
      continue;
    }
    EXPECT_TRUE(planted.ReplacedByOwnFile(nullptr));
    EXPECT_EQ(StatOf(planted.Path()).st_mode & 07777, 0660u) << std::oct << (StatOf(planted.Path()).st_mode & 07777);
    struct stat held {};
    ASSERT_EQ(::fstat(shared.Descriptor(), &held), 0);
    EXPECT_EQ(held.st_ino, StatOf(planted.Path()).st_ino) << "the lock is held on the file at the name";
  }
}
