// The staging area's scratch folders in the temporary folder: one a killed program left
// behind is cleared at the next start; one in use stays, and so does one being made.
#include "model/TStagingArea.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
const char* const kChildVariable = "TB_SCRATCH_KILLED_CHILD";

// The temporary folder is the given one while this lives.
class ScopedTempFolder {
public:
  explicit ScopedTempFolder(const QString& folder) : before_(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(folder)); }
  ~ScopedTempFolder() {
    if (before_.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", before_);
  }

private:
  QByteArray before_;
};

QStringList ScratchFolders(const QString& temp) {
  QStringList folders = QDir(temp).entryList({QStringLiteral("tillbridge-stage-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
  folders.sort();
  return folders;
}

// The child's part: a staging area is made (its scratch folder with it), then the child dies
// without any clean-up.
TEST(ScratchFolderChild, MakesAStagingAreaAndIsKilled) {
  if (qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "the child run of ScratchFolder";
  TStagingArea area;
  ::kill(::getpid(), SIGKILL);
}

TEST(ScratchFolder, OneAKilledProgramLeftIsClearedAndOnesInUseOrBeingMadeStay) {
  QTemporaryDir temp;
  const ScopedTempFolder scoped(temp.path());
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ScratchFolderChild.*")});
  ASSERT_TRUE(child.waitForFinished(60000));
  ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();
  ASSERT_EQ(ScratchFolders(temp.path()).size(), 1) << "the killed child's folder";

  // Another program's folder in use holds its lock; one being made has no lock file yet.
  QDir(temp.path()).mkdir(QStringLiteral("tillbridge-stage-inuse"));
  QDir(temp.path()).mkdir(QStringLiteral("tillbridge-stage-made"));
  const int held = ::open(QFile::encodeName(temp.filePath(QStringLiteral("tillbridge-stage-inuse/owner.lock"))).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  EXPECT_EQ(TStagingArea::ClearStale(), 1);
  EXPECT_EQ(ScratchFolders(temp.path()), QStringList({"tillbridge-stage-inuse", "tillbridge-stage-made"}));
  ::close(held);
  EXPECT_EQ(TStagingArea::ClearStale(), 1) << "its program has ended";
  EXPECT_EQ(ScratchFolders(temp.path()), QStringList({"tillbridge-stage-made"}));
}
} // namespace
