// The hold of a data folder: one program works a folder at a time. The other programs are
// this test program started again (fork and exec) to take and let go of the hold when told,
// and locks taken by hand (flock(1), as this account or another's).
#include "PlainUser.h"
#include "PlantedName.h"
#include "SharedFolder.h"

#include "platform/engine/DataFolderHold.h"
#include "platform/engine/DataFolderHolder.h"
#include "platform/engine/TDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <cerrno>
#include <iostream>
#include <memory>
#include <string>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const char* const kChildFolder = "TB_HOLD_CHILD_FOLDER";
constexpr uid_t kNobody = 65534;
const QString kLockName = QString::fromLatin1(TDataFolderHold::kFileName);

QString UserNameOf(uid_t uid) {
  const struct passwd* entry = ::getpwuid(uid);
  return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(uid);
}

QString Refusal(const QString& folder, const QString& holder) {
  return QStringLiteral("The data folder %1 is in use by %2: only one program works a data folder at a time.").arg(folder, holder);
}

// What a lock of the whole file or folder at the path gets from a new open file of this
// process: 0 when it could be had (it is let go at once), else the system's reason.
int TryLock(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return errno;
  const int error = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

// The start time a holder is named with, checked to lie between two moments (whole seconds
// of the system's clock: the process's start is counted in clock ticks from the boot).
::testing::AssertionResult NamesAStartBetween(const QString& holder, qint64 before, qint64 after) {
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("started (\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)\\)$")).match(holder);
  if (!match.hasMatch()) return ::testing::AssertionFailure() << holder.toStdString() << " names no start time";
  const qint64 started = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss")).toSecsSinceEpoch();
  if (started < before - 2 || started > after + 1)
    return ::testing::AssertionFailure() << holder.toStdString() << " names a start outside " << before << ".." << after;
  return ::testing::AssertionSuccess();
}

// Another program on the folder: this test program, taking and letting go of the hold as
// told, one line at a time.
class HoldChild {
public:
  explicit HoldChild(const QString& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildFolder), folder);
    process_.setProcessEnvironment(environment);
    process_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=HoldChildRole.Answers")});
    EXPECT_TRUE(process_.waitForStarted(30000));
  }
  ~HoldChild() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(30000)) Kill();
  }
  HoldChild(const HoldChild&) = delete;
  HoldChild& operator=(const HoldChild&) = delete;

  // "held", "freed" or "refused <holder>".
  QString Ask(const char* command) {
    process_.write(QByteArray(command) + '\n');
    for (;;) {
      while (process_.canReadLine()) {
        const QString line = QString::fromUtf8(process_.readLine()).trimmed();
        if (line.startsWith(QStringLiteral("hold: "))) return line.mid(6);
      }
      if (!process_.waitForReadyRead(60000)) return QStringLiteral("no answer");
    }
  }
  qint64 Pid() const { return process_.processId(); }
  void Kill() {
    process_.kill();
    process_.waitForFinished(30000);
  }

private:
  QProcess process_;
};

// The other program's part.
TEST(HoldChildRole, Answers) {
  const QString folder = qEnvironmentVariable(kChildFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "the child run of DataFolderHoldTest";
  std::vector<std::unique_ptr<TDataFolderHold>> holds;
  std::string command;
  while (std::getline(std::cin, command)) {
    QString answer;
    if (command == "take") {
      try {
        holds.push_back(std::make_unique<TDataFolderHold>(folder));
        answer = QStringLiteral("held");
      } catch (const EDataFolderHeld& e) {
        answer = QStringLiteral("refused ") + e.Holder();
      }
    } else if (command == "free" && !holds.empty()) {
      holds.pop_back();
      answer = QStringLiteral("freed");
    }
    std::cout << "hold: " << answer.toStdString() << std::endl;
  }
}

// A lock taken by hand: flock(1) on the path, run by this account or by another (nobody),
// held until the end of the scope.
class HandLock {
public:
  HandLock(const QString& path, bool otherAccount) {
    int taken[2] = {-1, -1}, letGo[2] = {-1, -1};
    if (::pipe2(taken, O_CLOEXEC) != 0 || ::pipe2(letGo, O_CLOEXEC) != 0) return;
    const QByteArray at = QFile::encodeName(path);
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::dup2(letGo[0], 0) < 0 || ::dup2(taken[1], 1) < 0) ::_exit(125);
      if (otherAccount && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(126);
      ::execlp("flock", "flock", "--nonblock", at.constData(), "-c", "echo taken; exec cat", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(taken[1]);
    ::close(letGo[0]);
    letGo_ = letGo[1];
    char said[6] = {};
    held_ = pid_ > 0 && ::read(taken[0], said, 6) == 6 && QByteArray(said, 6) == "taken\n";
    ::close(taken[0]);
  }
  ~HandLock() {
    if (letGo_ >= 0) ::close(letGo_);
    int status = 0;
    if (pid_ > 0)
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
  }
  HandLock(const HandLock&) = delete;
  HandLock& operator=(const HandLock&) = delete;

  bool Held() const { return held_; }
  pid_t Pid() const { return pid_; }

private:
  pid_t pid_ = -1;
  int letGo_ = -1;
  bool held_ = false;
};

class DataFolderHoldTest : public ::testing::Test {
protected:
  DataFolderHoldTest() : folder(dir.filePath(QStringLiteral("data"))) { QDir().mkpath(folder); }
  QString LockFile() const { return QDir(folder).filePath(kLockName); }
  QByteArray LockText() const {
    QFile file(LockFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  QString folder;
};

// The first program holds the folder: the second is refused, the first named by its
// program, account, process and start; a database open there is refused as well and makes
// nothing. Once the first is killed, the second takes the folder.
TEST_F(DataFolderHoldTest, ASecondProgramIsRefusedNamingTheFirstUntilTheFirstIsKilled) {
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  HoldChild first(folder);
  ASSERT_EQ(first.Ask("take"), QStringLiteral("held"));
  const qint64 after = QDateTime::currentSecsSinceEpoch();
  EXPECT_TRUE(LockText().contains("\npid=" + QByteArray::number(first.Pid()) + '\n')) << LockText().toStdString();

  const QString named = QStringLiteral("%1 (user %2, process %3, started ")
                            .arg(QCoreApplication::applicationName(), UserNameOf(::geteuid()), QString::number(first.Pid()));
  try {
    const TDataFolderHold second(folder);
    ADD_FAILURE() << "the second program took the folder";
  } catch (const EDataFolderHeld& e) {
    EXPECT_TRUE(e.Holder().startsWith(named)) << e.Holder().toStdString();
    EXPECT_TRUE(NamesAStartBetween(e.Holder(), before, after));
    EXPECT_EQ(e.Message(), Refusal(folder, e.Holder()));
    EXPECT_EQ(e.ErrorCode(), EngineError::FolderInUse);
  }
  TDatabase db(QString(), folder);
  EXPECT_THROW(db.Open(), EDataFolderHeld);
  EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("tillbridge.db"))));

  first.Kill();
  EXPECT_NO_THROW(TDataFolderHold{folder});
  EXPECT_NO_THROW(db.Open());
}

// Within one process the hold is counted, whatever path names the folder: the locks go with
// the last take, a database's open and close among them.
TEST_F(DataFolderHoldTest, TakesInOneProcessAreCountedAndTheLocksGoWithTheLast) {
  const QString link = dir.filePath(QStringLiteral("link"));
  ASSERT_TRUE(QFile::link(folder, link));
  auto first = std::make_unique<TDataFolderHold>(folder);
  auto second = std::make_unique<TDataFolderHold>(link + QStringLiteral("/."));
  {
    TDatabase db(QString(), folder);
    db.Open();
  }
  for (const QString& path : {folder, LockFile()}) EXPECT_EQ(TryLock(path), EWOULDBLOCK) << path.toStdString();
  EXPECT_TRUE(LockText().contains("\npid=" + QByteArray::number(::getpid()) + '\n'));
  first.reset();
  for (const QString& path : {folder, LockFile()}) EXPECT_EQ(TryLock(path), EWOULDBLOCK) << path.toStdString();
  HoldChild other(folder);
  EXPECT_TRUE(other.Ask("take").startsWith(QStringLiteral("refused ")));
  second.reset();
  for (const QString& path : {folder, LockFile()}) EXPECT_EQ(TryLock(path), 0) << path.toStdString();
  EXPECT_EQ(LockText(), QByteArray()) << "a folder no one holds names no holder";
  EXPECT_EQ(other.Ask("take"), QStringLiteral("held"));
}

// A child process (a print command, say) keeps nothing of the hold.
TEST_F(DataFolderHoldTest, AChildProcessDoesNotKeepTheHold) {
  auto hold = std::make_unique<TDataFolderHold>(folder);
  int input[2] = {-1, -1}, started[2] = {-1, -1};
  ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(started, O_CLOEXEC), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::dup2(input[0], 0) < 0) ::_exit(125);
    ::execlp("cat", "cat", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(input[0]);
  ::close(started[1]);
  // Until its exec the child has every descriptor of this process; the exec closes the pipe.
  char none = 0;
  ASSERT_EQ(::read(started[0], &none, 1), 0);
  ::close(started[0]);
  hold.reset();
  for (const QString& path : {folder, LockFile()}) EXPECT_EQ(TryLock(path), 0) << path.toStdString() << " is still held";
  ::close(input[1]);
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
}

// Over generated runs of three programs that take, let go of and are killed with the hold:
// at any moment one of them at most holds the folder, and a refused take names the one that
// does. Each run names its seed.
TEST_F(DataFolderHoldTest, OneProgramAtMostHoldsTheFolderAndARefusalNamesIt) {
  for (quint32 seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    std::vector<std::unique_ptr<HoldChild>> programs;
    for (int i = 0; i < 3; ++i) programs.push_back(std::make_unique<HoldChild>(folder));
    int takes[3] = {0, 0, 0};
    int holder = -1;
    for (int step = 0; step < 14; ++step) {
      const int i = random.bounded(3);
      const int action = random.bounded(3);
      SCOPED_TRACE(::testing::Message() << "step " << step << ": program " << i << " action " << action);
      if (action == 0) {
        const QString answer = programs[i]->Ask("take");
        if (holder < 0 || holder == i) {
          ASSERT_EQ(answer, QStringLiteral("held"));
          holder = i;
          ++takes[i];
        } else {
          EXPECT_TRUE(answer.startsWith(QStringLiteral("refused ")) &&
                      answer.contains(QStringLiteral("process %1,").arg(programs[holder]->Pid())))
              << answer.toStdString();
        }
      } else if (action == 1 && takes[i] > 0) {
        ASSERT_EQ(programs[i]->Ask("free"), QStringLiteral("freed"));
        if (--takes[i] == 0) holder = -1;
      } else if (action == 2) {
        programs[i]->Kill();
        programs[i] = std::make_unique<HoldChild>(folder);
        takes[i] = 0;
        if (holder == i) holder = -1;
      }
    }
  }
}

// A lock on the folder or on its file taken by another open file, by hand (flock(1)) or by
// hand as another account refuses the hold, and the refusal names the process that holds it.
struct HeldBy {
  const char* name;
  bool onTheFolder;
  enum { OtherOpenFile, Hand, OtherAccount } who;
};

void PrintTo(const HeldBy& held, std::ostream* os) { *os << held.name; }

class AHandHeldLock : public DataFolderHoldTest, public ::testing::WithParamInterface<HeldBy> {};

TEST_P(AHandHeldLock, RefusesTheHoldNamingItsProcess) {
  const HeldBy held = GetParam();
  if (held.who == HeldBy::OtherAccount && ::geteuid() != 0) GTEST_SKIP() << "only root can run a process as another user";
  // Another account reaches the folder, and may make the file.
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
  const QString path = held.onTheFolder ? folder : LockFile();
  int other = -1;
  std::unique_ptr<HandLock> hand;
  QString expected;
  if (held.who == HeldBy::OtherOpenFile) {
    other = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | (held.onTheFolder ? O_DIRECTORY : O_CREAT), 0644);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    expected = QStringLiteral("%1 (user %2, process %3, started ")
                   .arg(QCoreApplication::applicationName(), UserNameOf(::geteuid()), QString::number(::getpid()));
  } else {
    hand = std::make_unique<HandLock>(path, held.who == HeldBy::OtherAccount);
    ASSERT_TRUE(hand->Held());
    expected = QStringLiteral("flock (user %1, process %2, started ")
                   .arg(UserNameOf(held.who == HeldBy::OtherAccount ? kNobody : ::geteuid()), QString::number(hand->Pid()));
  }
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  try {
    const TDataFolderHold hold(folder);
    ADD_FAILURE() << "the hold was taken";
  } catch (const EDataFolderHeld& e) {
    EXPECT_TRUE(e.Holder().startsWith(expected)) << e.Holder().toStdString() << "\nnot " << expected.toStdString();
    // This process started before the test; the hand's process within it.
    EXPECT_TRUE(NamesAStartBetween(e.Holder(), held.who == HeldBy::OtherOpenFile ? 0 : now - 60, now));
  }
  if (other >= 0) ::close(other);
  hand.reset();
  EXPECT_NO_THROW(TDataFolderHold{folder}) << "taken once the lock has gone";
}

INSTANTIATE_TEST_SUITE_P(Locks, AHandHeldLock,
                         ::testing::Values(HeldBy{"FolderByAnotherOpenFile", true, HeldBy::OtherOpenFile},
                                           HeldBy{"FileByAnotherOpenFile", false, HeldBy::OtherOpenFile},
                                           HeldBy{"FolderByHand", true, HeldBy::Hand},
                                           HeldBy{"FileByHand", false, HeldBy::Hand},
                                           HeldBy{"FolderByHandOfAnotherAccount", true, HeldBy::OtherAccount},
                                           HeldBy{"FileByHandOfAnotherAccount", false, HeldBy::OtherAccount}),
                         [](const ::testing::TestParamInfo<HeldBy>& c) { return std::string(c.param.name); });

// What another account left at the file's name stops nothing: the hold is taken, a link is
// replaced by the holder's own file (what it led to stays as it was), a FIFO and another
// account's file it may only read serve as the file as they stand, and a folder there leaves
// the folder's own lock to hold alone, said once in the log. A second program is refused all
// the same, and the file is locked wherever it can serve.
class SomethingLeftAtTheFileName : public DataFolderHoldTest, public ::testing::WithParamInterface<PlantedName::Kind> {};

TEST_P(SomethingLeftAtTheFileName, StopsNoHold) {
  const PlantedName::Kind kind = GetParam();
  const PlantedName planted(folder, kLockName, kind);
  const ScopedPlainUser plain;
  ASSERT_TRUE(plain.Plain());
  const CapturedLog log;
  {
    const TDataFolderHold hold(folder);
    HoldChild other(folder);
    const QString answer = other.Ask("take");
    EXPECT_TRUE(answer.startsWith(QStringLiteral("refused ")) && answer.contains(QStringLiteral("process %1,").arg(::getpid())))
        << answer.toStdString();
    const bool serves = kind != PlantedName::Kind::Folder;
    EXPECT_EQ(TryLock(LockFile()), serves ? EWOULDBLOCK : 0);
    const bool link = kind == PlantedName::Kind::LinkToFile || kind == PlantedName::Kind::DanglingLink;
    if (link) {
      EXPECT_TRUE(planted.ReplacedByOwnFile());
      EXPECT_TRUE(LockText().contains("\npid=" + QByteArray::number(::getpid()) + '\n'));
    } else {
      EXPECT_TRUE(planted.Untouched());
    }
  }
  EXPECT_TRUE(planted.TargetUntouched());
  if (kind == PlantedName::Kind::Folder) {
    EXPECT_EQ(log.Text(), QStringLiteral("%1 is a folder: the data folder %2 is held by its own lock alone").arg(LockFile(), folder));
  } else {
    EXPECT_EQ(log.Text(), QString());
  }
}

INSTANTIATE_TEST_SUITE_P(Planted, SomethingLeftAtTheFileName, ::testing::ValuesIn(PlantedName::Kinds()), &PlantedName::CaseName);

// Another account's file this user may not even read leaves the folder's own lock to hold
// alone, said once in the log however often the folder is taken; the file stays as it was.
TEST_F(DataFolderHoldTest, AnotherAccountsFileThatCannotBeReadLeavesTheFolderLockAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can leave a file of another user's";
  {
    QFile file(LockFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("theirs");
  }
  const QByteArray at = QFile::encodeName(LockFile());
  ASSERT_EQ(::chown(at.constData(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(at.constData(), 0600), 0);
  const ScopedPlainUser plain;
  ASSERT_TRUE(plain.Plain());
  const CapturedLog log;
  for (int take = 0; take < 2; ++take) {
    const TDataFolderHold hold(folder);
    HoldChild other(folder);
    EXPECT_TRUE(other.Ask("take").startsWith(QStringLiteral("refused ")));
  }
  EXPECT_EQ(log.Text(), QStringLiteral("Cannot open %1: Permission denied: the data folder %2 is held by its own lock alone")
                            .arg(LockFile(), folder));
  struct stat file {};
  ASSERT_EQ(::lstat(at.constData(), &file), 0);
  EXPECT_EQ(file.st_uid, kNobody);
  EXPECT_EQ(file.st_mode & 07777, 0600u);
  EXPECT_EQ(file.st_size, 6);
}

// The file is shared as the folder asks (known answers of the shop's folders): every
// account that may write the folder may hold it, and the others still read who does.
class AHoldInASharedFolder : public ::testing::TestWithParam<SharedFolderCase> {};

TEST_P(AHoldInASharedFolder, GivesItsFileThePermissionsOfTheFolder) {
  const SharedFolderCase c = GetParam();
  QTemporaryDir dir;
  const QString folder = MakeShopFolder(dir, QStringLiteral("data"), c.folder);
  const UmaskScope mask(022);
  const TDataFolderHold hold(folder);
  EXPECT_TRUE(SharedAs(QDir(folder).filePath(kLockName), c.file, folder));
}

INSTANTIATE_TEST_SUITE_P(Folders, AHoldInASharedFolder, ::testing::ValuesIn(kSharedFolderCases), &SharedCaseName);

// How the holder is named from the processes shown holding a lock and the file's text: the
// text alone where no process is shown (another computer's program), never a text that names
// another process than the one shown.
TEST(DataFolderHolderTest, NamesTheHolderFromTheLocksShownAndTheFilesText) {
  char host[256] = {};
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  const QByteArray here = QByteArray(host);
  const QByteArray self = QByteArray::number(::getpid());
  QFile commFile(QStringLiteral("/proc/self/comm"));
  ASSERT_TRUE(commFile.open(QIODevice::ReadOnly));
  const QString comm = QString::fromLocal8Bit(commFile.readAll().trimmed());
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const QByteArray endedPid = QByteArray::number(ended);
  const QString user = UserNameOf(::geteuid());
  auto text = [](const QByteArray& program, const QByteArray& pid, const QByteArray& computer) {
    return "program=" + program + "\nuser=alice\npid=" + pid + "\nstarted=2026-12-16 11:00:21\ncomputer=" + computer + '\n';
  };
  const struct {
    const char* name;
    QList<pid_t> holders;
    QByteArray text;
    QString named; // the whole name, or its start where it ends with "started "
  } cases[] = {
      {"another computer's program", {}, text("tillbridge", "77", "shop2"),
       QStringLiteral("tillbridge on shop2 (user alice, process 77, started 2026-12-16 11:00:21)")},
      {"no process shown, a text of this computer", {}, text("tillbridge", "77", here),
       QStringLiteral("tillbridge (user alice, process 77, started 2026-12-16 11:00:21)")},
      {"nothing known", {}, QByteArray(), QStringLiteral("another program")},
      {"a text without a process", {}, "program=tillbridge\n", QStringLiteral("another program")},
      {"the holder shown, its own text", {::getpid()}, text("tillbridge", self, here),
       QStringLiteral("tillbridge (user %1, process %2, started ").arg(user, QString::fromLatin1(self))},
      {"the holder shown, an earlier holder's text", {::getpid()}, text("ghost", "77", here),
       QStringLiteral("%1 (user %2, process %3, started ").arg(comm, user, QString::fromLatin1(self))},
      {"the holder shown, the text of another computer's process of its number", {::getpid()}, text("ghost", self, "shop2"),
       QStringLiteral("%1 (user %2, process %3, started ").arg(comm, user, QString::fromLatin1(self))},
      {"a holder that cannot be seen, named by its text", {ended}, text("tillbridge", endedPid, here),
       QStringLiteral("tillbridge (user alice, process %1, started 2026-12-16 11:00:21)").arg(QString::fromLatin1(endedPid))},
      {"a holder that cannot be seen, another's text", {ended}, text("ghost", "77", "shop2"),
       QStringLiteral("another program (process %1)").arg(QString::fromLatin1(endedPid))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString named = DataFolderHolder::Name(c.holders, c.text);
    if (c.named.endsWith(QStringLiteral("started "))) {
      EXPECT_TRUE(named.startsWith(c.named)) << named.toStdString();
    } else {
      EXPECT_EQ(named, c.named);
    }
  }
}
} // namespace
