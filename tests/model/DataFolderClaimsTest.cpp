// Numbered claims in a data folder's lock file: a number one program (or one object of a
// program) holds is refused to every other until it is let go or its holder goes, however
// the holder goes; another process's and another account's claims count as well, also
// those made through a lock file their user may only read.
#include "PlainUser.h"

#include "model/DataFolderClaims.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr char kClaimsFile[] = ".jobs.lock";
const char* const kChildFolder = "TB_CLAIMS_CHILD_DIR";
const char* const kChildNumbers = "TB_CLAIMS_CHILD_NUMBERS";
using TClaim = TDataFolderClaims::TClaim;

// Another program's part: claims the numbers, says so, and holds them until its input ends.
TEST(ClaimsChild, ClaimsAndHoldsUntilItsInputEnds) {
  const QString folder = qEnvironmentVariable(kChildFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "the child run of DataFolderClaimsTest";
  TDataFolderClaims claims(folder, kClaimsFile);
  for (const QString& number : qEnvironmentVariable(kChildNumbers).split(QLatin1Char(',')))
    if (claims.Claim(number.toLongLong()) != TClaim::Claimed) std::_Exit(3);
  std::fputs("claimed\n", stdout);
  std::fflush(stdout);
  while (std::fgetc(stdin) != EOF) {
  }
}

// The numbers claimed by another process, of this user or of the user nobody.
class OtherProgram {
public:
  OtherProgram(const QString& folder, const QString& numbers, bool asNobody) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildFolder), folder);
    environment.insert(QString::fromLatin1(kChildNumbers), numbers);
    process_.setProcessEnvironment(environment);
    if (asNobody)
      process_.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(4);
      });
    process_.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=ClaimsChild.ClaimsAndHoldsUntilItsInputEnds")});
    QByteArray said;
    while (!said.contains("claimed\n") && process_.waitForReadyRead(60000)) said += process_.readAllStandardOutput();
    claimed_ = said.contains("claimed\n");
  }
  ~OtherProgram() { Stop(); }
  bool Running() const { return process_.state() == QProcess::Running; }
  // Whether it said it had made all its claims.
  bool Claimed() const { return claimed_; }
  // Its input ends; it has gone when this returns.
  void Stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();
    if (!process_.waitForFinished(60000)) process_.kill();
    process_.waitForFinished();
  }
  void Kill() {
    process_.kill();
    process_.waitForFinished();
  }

private:
  QProcess process_;
  bool claimed_ = false;
};

// A folder every user may use (for another account's program).
QString SharedFolder(const QTemporaryDir& dir) {
  EXPECT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const QString folder = dir.filePath(QStringLiteral("shared"));
  EXPECT_TRUE(QDir().mkpath(folder));
  EXPECT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
  return folder;
}

TEST(DataFolderClaimsTest, AnotherProgramsClaimsAreRefusedUntilItHasGone) {
  QTemporaryDir dir;
  const QString folder = SharedFolder(dir);
  const struct {
    const char* name;
    bool asNobody;
    bool killed;
  } cases[] = {{"stopped", false, false}, {"killed", false, true}, {"another account's", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.asNobody && ::geteuid() != 0) continue; // only root may run a process as another user
    OtherProgram other(folder, QStringLiteral("3,17,999999"), c.asNobody);
    ASSERT_TRUE(other.Running());
    TDataFolderClaims claims(folder, kClaimsFile);
    ASSERT_TRUE(claims.Usable()) << claims.Problem().toStdString();
    for (const qint64 number : {3, 17, 999999}) EXPECT_EQ(claims.Claim(number), TClaim::HeldElsewhere) << number;
    EXPECT_EQ(claims.Claim(4), TClaim::Claimed);
    if (c.killed) other.Kill();
    else other.Stop();
    for (const qint64 number : {3, 17, 999999}) EXPECT_EQ(claims.Claim(number), TClaim::Claimed) << number;
  }
}

TEST(DataFolderClaimsTest, ALockFileThatCannotBeOpenedMakesNoClaimAndSaysWhy) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QLatin1String(kClaimsFile));
  ASSERT_TRUE(QDir().mkdir(file));
  TDataFolderClaims claims(dir.path(), kClaimsFile);
  EXPECT_FALSE(claims.Usable());
  EXPECT_EQ(claims.Claim(1), TClaim::Unguarded);
  EXPECT_EQ(claims.Problem(), QStringLiteral("Cannot open the lock file %1: Is a directory").arg(file));
}

// Runs a few programs on one folder through 200 random steps, each claiming, letting go or
// stopping (start() making the one that takes its place), checked against a model of who
// holds each number: a claim is had exactly when no other running program holds it.
void WalkAgainstTheModel(QRandomGenerator& random, int programs, int numbers,
                         const std::function<std::unique_ptr<TDataFolderClaims>()>& start) {
  std::vector<std::unique_ptr<TDataFolderClaims>> running;
  for (int p = 0; p < programs; ++p) running.push_back(start());
  std::map<qint64, int> holder; // number -> program
  for (int step = 0; step < 200; ++step) {
    const int p = random.bounded(programs);
    TDataFolderClaims& program = *running[size_t(p)];
    const qint64 number = random.bounded(numbers) * 1000 + 1;
    const int action = random.bounded(10);
    if (action < 6) {
      const auto held = holder.find(number);
      const TClaim expected = held == holder.end() || held->second == p ? TClaim::Claimed : TClaim::HeldElsewhere;
      ASSERT_EQ(program.Claim(number), expected)
          << "step " << step << ": program " << p << (program.Writable() ? "" : " (reader)") << ", " << number;
      if (expected == TClaim::Claimed) holder[number] = p;
      EXPECT_EQ(program.Holds(number), expected == TClaim::Claimed);
    } else if (action < 9) {
      program.Release(number);
      if (holder.count(number) && holder[number] == p) holder.erase(number);
      EXPECT_FALSE(program.Holds(number));
    } else {
      running[size_t(p)] = start();
      std::erase_if(holder, [p](const auto& held) { return held.second == p; });
    }
  }
}

// Over generated runs of a few programs on one folder (each an object with a file of its
// own, as a program has), each claiming, letting go and stopping (a new one taking its
// place) at random: a claim is had exactly when no other running program holds the number.
// Each case names its seed.
TEST(DataFolderClaimsTest, AClaimIsHadExactlyWhenNoOtherRunningProgramHoldsIt) {
  QTemporaryDir dir;
  for (quint32 seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    const int programs = random.bounded(2, 5);
    const int numbers = random.bounded(2, 12);
    WalkAgainstTheModel(random, programs, numbers,
                        [&] { return std::make_unique<TDataFolderClaims>(dir.path(), kClaimsFile); });
  }
}
} // namespace

namespace {
// A lock file of a third user's that other users may only read, in a folder every user may
// use.
QString ReadOnlyClaimsFile(const QTemporaryDir& dir) {
  const QString folder = SharedFolder(dir);
  const QByteArray path = QFile::encodeName(QDir(folder).filePath(QLatin1String(kClaimsFile)));
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(::fchown(fd, 65533, 65533), 0);
  EXPECT_EQ(::fchmod(fd, 0644), 0);
  if (fd >= 0) ::close(fd);
  return folder;
}
} // namespace

// Another account's lock file that this user may only read still takes this user's claims,
// and they meet those of the programs that may write it: a program of the user nobody
// claims through a third user's file, and the claims of a program that may write it on
// those numbers are refused until it has gone; a number that program holds refuses
// nobody's claim.
TEST(DataFolderClaimsTest, ClaimsThroughALockFileThisUserMayOnlyReadMeetEveryOthers) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run a process as another user";
  QTemporaryDir dir;
  const QString folder = ReadOnlyClaimsFile(dir);
  std::optional<TDataFolderClaims> opened;
  {
    // Root would give the file the folder's permissions: opened by a program that may write
    // it but not change it, the file stays one the other program may only read.
    const ScopedPlainUser writer(ScopedPlainUser::Files::ReadAndWritten);
    ASSERT_TRUE(writer.Plain());
    opened.emplace(folder, kClaimsFile);
  }
  TDataFolderClaims& claims = *opened;
  ASSERT_TRUE(claims.Writable());
  {
    OtherProgram other(folder, QStringLiteral("3,17"), true);
    ASSERT_TRUE(other.Running()) << "its claims through the file it may only read were refused";
    for (const qint64 number : {3, 17}) EXPECT_EQ(claims.Claim(number), TClaim::HeldElsewhere) << number;
    EXPECT_EQ(claims.Claim(4), TClaim::Claimed);
    other.Kill();
    for (const qint64 number : {3, 17}) EXPECT_EQ(claims.Claim(number), TClaim::Claimed) << number;
  }
  OtherProgram refused(folder, QStringLiteral("5,4"), true);
  refused.Stop();
  EXPECT_FALSE(refused.Claimed()) << "it claimed a number the writing program holds";
  struct stat after {};
  ASSERT_EQ(::lstat(QFile::encodeName(QDir(folder).filePath(QLatin1String(kClaimsFile))).constData(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0644u) << std::oct << (after.st_mode & 07777);
}

// Over generated runs of a few programs on one folder, some of which may only read the lock
// file (another account's 0644: programs made while the test goes without root's power over
// others' files) and some may write it (made with the power to read and write them alone,
// so that the file stays as the other account made it), each claiming, letting go and
// stopping at random: a claim is had exactly when no other running program holds the
// number, whichever of them may write the file.
// Each case names its seed.
TEST(DataFolderClaimsTest, AClaimIsHadExactlyWhenNoOtherHoldsItAlsoWhereSomeMayOnlyReadTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user's";
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath(QLatin1String(kClaimsFile)));
  const int made = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  ASSERT_GE(made, 0);
  ASSERT_EQ(::fchown(made, 65534, 65534), 0);
  ::close(made);
  for (quint32 seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    const int programs = random.bounded(2, 5);
    const int numbers = random.bounded(2, 8);
    const auto start = [&] {
      const bool reader = random.bounded(2) == 0;
      const ScopedPlainUser plain(reader ? ScopedPlainUser::Files::AsTheirPermissionsSay
                                         : ScopedPlainUser::Files::ReadAndWritten);
      EXPECT_TRUE(plain.Plain());
      auto program = std::make_unique<TDataFolderClaims>(dir.path(), kClaimsFile);
      EXPECT_TRUE(program->Usable()) << program->Problem().toStdString();
      EXPECT_EQ(program->Writable(), !reader);
      return program;
    };
    WalkAgainstTheModel(random, programs, numbers, start);
  }
  struct stat after {};
  ASSERT_EQ(::lstat(path.constData(), &after), 0);
  EXPECT_EQ(after.st_uid, 65534u) << "the other account's lock file stays its own";
  EXPECT_EQ(after.st_mode & 07777, 0644u) << std::oct << (after.st_mode & 07777);
}
