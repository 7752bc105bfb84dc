// Numbered claims in a data folder's lock file: a number one program (or one object of a
// program) holds is refused to every other until it is let go or its holder goes, however
// the holder goes; another process's and another account's claims count as well.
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
#include <grp.h>
#include <map>
#include <memory>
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
  }
  ~OtherProgram() { Stop(); }
  bool Running() const { return process_.state() == QProcess::Running; }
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
    std::vector<std::unique_ptr<TDataFolderClaims>> running;
    for (int p = 0; p < programs; ++p) running.push_back(std::make_unique<TDataFolderClaims>(dir.path(), kClaimsFile));
    std::map<qint64, int> holder; // number -> program
    for (int step = 0; step < 200; ++step) {
      const int p = random.bounded(programs);
      const qint64 number = random.bounded(numbers) * 1000 + 1;
      const int action = random.bounded(10);
      if (action < 6) {
        const auto held = holder.find(number);
        const TClaim expected = held == holder.end() || held->second == p ? TClaim::Claimed : TClaim::HeldElsewhere;
        ASSERT_EQ(running[size_t(p)]->Claim(number), expected) << "step " << step << ": program " << p << ", " << number;
        if (expected == TClaim::Claimed) holder[number] = p;
        EXPECT_EQ(running[size_t(p)]->Holds(number), expected == TClaim::Claimed);
      } else if (action < 9) {
        running[size_t(p)]->Release(number);
        if (holder.count(number) && holder[number] == p) holder.erase(number);
        EXPECT_FALSE(running[size_t(p)]->Holds(number));
      } else {
        running[size_t(p)] = std::make_unique<TDataFolderClaims>(dir.path(), kClaimsFile);
        std::erase_if(holder, [p](const auto& held) { return held.second == p; });
      }
    }
  }
}
} // namespace
