// An answer that cannot be written whole leaves the file it was to replace as it was: on a
// small file system of its own that has run full (a child process with a private tmpfs,
// where the system lets one be mounted), and where a size limit stops the write part-way.
// Nothing is left beside the file either.
#include "QueryFixture.h"
#include "TestSupport.h"

#include "app/query/QueryHandler.h"
#include "model/MachineList.h"
#include "platform/engine/TSession.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const QByteArray kOldAnswer = "the answer before\r\n";

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
}

bool WriteProcFile(const char* path, const QByteArray& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
  ::close(fd);
  return written;
}

// Mounts made from here on are this process's own: a mount namespace of its own (and a
// user namespace where it is not root, its user mapped to itself).
bool PrivateMounts() {
  if (::geteuid() == 0) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
  } else {
    const QByteArray uid = QByteArray::number(::geteuid());
    const QByteArray gid = QByteArray::number(::getegid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    if (!WriteProcFile("/proc/self/setgroups", "deny") || !WriteProcFile("/proc/self/uid_map", uid + ' ' + uid + " 1") ||
        !WriteProcFile("/proc/self/gid_map", gid + ' ' + gid + " 1"))
      return false;
  }
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Writes into the file until its file system has no room left.
bool Fill(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const QByteArray block(4096, 'x');
  while (::write(fd, block.constData(), size_t(block.size())) > 0) {
  }
  const bool full = errno == ENOSPC;
  ::close(fd);
  return full;
}

constexpr int kNoFileSystem = 77;

// Runs the check in a child process in which `folder` is a tmpfs of 64 kB: `before` writes
// into it, then it is filled, then the check runs. Its exit code: 0 when the check held,
// 1 when not, kNoFileSystem when no file system could be mounted.
int OnAFullFileSystem(const QString& folder, const std::function<void()>& before, const std::function<bool()>& check) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    int code = kNoFileSystem;
    if (PrivateMounts() &&
        ::mount("tillbridge-test", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k,mode=0700") == 0) {
      before();
      code = Fill(folder + QStringLiteral("/filler")) && check() ? 0 : 1;
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 1;
  return WEXITSTATUS(status);
}

class QueryFullDiskTest : public QueryFixture {
protected:
  QueryFullDiskTest() { AddCrsMachine(QStringLiteral("Front")); }

  QByteArray Ask(const QString& answer) {
    return QueryHandler::Answer(QStringList{"Available", "Front", answer, "0"}.join(QLatin1Char('\t')).toUtf8()).reply;
  }

  QTemporaryDir answers; // apart from the data folder, whose files are no answer's
};
} // namespace

TEST_F(QueryFullDiskTest, AnAnswerOnAFullFileSystemLeavesTheFileAsItWas) {
  const QString folder = answers.path();
  const QString answer = folder + QStringLiteral("/answer.txt");
  // The child opens the data anew.
  CloseMachineFile();
  TSession::Default().CloseAll();
  const int result = OnAFullFileSystem(
      folder, [&] { TestSupport::WriteFile(answer, kOldAnswer); },
      [&] {
        const QByteArray reply = Ask(answer);
        const bool refused = reply.startsWith("ERR Cannot create file") && reply.contains("No space left on device");
        const bool kept = TestSupport::ReadFile(answer) == kOldAnswer;
        const bool nothingBeside = Entries(folder) == QStringList({"answer.txt", "filler"});
        if (!refused || !kept || !nothingBeside)
          std::fprintf(stderr, "reply: %s\nanswer file: %s\nfolder: %s\n", reply.constData(),
                       TestSupport::ReadFile(answer).toHex(' ').constData(),
                       qPrintable(Entries(folder).join(QLatin1Char(' '))));
        return refused && kept && nothingBeside;
      });
  if (result == kNoFileSystem) GTEST_SKIP() << "no file system of the test's own can be mounted here";
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(QFileInfo::exists(answer)) << "the file system was the child's alone";
}

// A write stopped part-way (here by a limit on the size of the files the process writes)
// leaves the old answer too, whatever the system's reason.
TEST_F(QueryFullDiskTest, AnAnswerStoppedPartWayLeavesTheFileAsItWas) {
  const QString answer = answers.filePath(QStringLiteral("answer.txt"));
  TestSupport::WriteFile(answer, kOldAnswer);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const QByteArray reply = Ask(answer);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_TRUE(reply.startsWith("ERR Cannot create file")) << reply.toStdString();
  EXPECT_EQ(TestSupport::ReadFile(answer), kOldAnswer);
  EXPECT_EQ(Entries(answers.path()), QStringList{"answer.txt"});
  // With room again the answer is written.
  EXPECT_EQ(Ask(answer), "OK");
  EXPECT_EQ(TestSupport::ReadFile(answer), "tEcrRptCrs3000PLU\r\n");
}
