// The ports' diagnostic files (the port log, the trace, the call history) in a data folder
// several accounts of the shop share: another account's file is appended to where this user
// may write it, and otherwise this user's lines go to a file of its own beside it, named
// with the user's name; a link, a FIFO or a folder at the name is never written through,
// cut or waited on, and sends the lines there too. A log is never refused for good.
#include "LinkTestSupport.h"
#include "PlantedName.h"
#include "comm/link/SclFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace {
using Kind = PlantedName::Kind;

QString NameOf(uid_t uid) {
  const passwd* user = ::getpwuid(uid);
  return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

// "SCOMM-COM3.LOG" of the user: "SCOMM-COM3-root.LOG".
QString Apart(const QString& name, uid_t uid = ::geteuid()) {
  const QFileInfo file(name);
  return file.completeBaseName() + QLatin1Char('-') + NameOf(uid) + QLatin1Char('.') + file.suffix();
}

const char* const kNames[] = {"SCOMM-COM3.LOG", "SCOMM-COM3.TRC", "SCOMMTAPI.HIS"};

class APlantedDiagnosticFile : public ::testing::TestWithParam<std::tuple<const char*, Kind>> {};

TEST_P(APlantedDiagnosticFile, StopsNoLogAndIsNeverWrittenThroughOrCut) {
  const ScopedSclFolder folder;
  const QString name = QString::fromLatin1(std::get<0>(GetParam()));
  const Kind kind = std::get<1>(GetParam());
  const QByteArray before("another account's lines\r\n");
  const PlantedName planted(folder.Path(), name, kind, before);
  EXPECT_EQ(WriteSclFile(name, true, QByteArray("one\r\n")), 0);
  EXPECT_EQ(WriteSclFile(name, false, QByteArray("anew\r\n")), 0);
  EXPECT_EQ(WriteSclFile(name, true, QByteArray("two\r\n")), 0);
  if (kind == Kind::OtherUsersFile || kind == Kind::OtherUsersFileInUse) {
    // This user (root) may write it: appended to, never cut; what would replace it is kept apart.
    EXPECT_EQ(folder.Read(name), before + "one\r\ntwo\r\n");
    EXPECT_EQ(folder.Read(Apart(name)), QByteArray("anew\r\n"));
    EXPECT_TRUE(planted.TargetUntouched());
    return;
  }
  EXPECT_EQ(folder.Read(Apart(name)), QByteArray("anew\r\ntwo\r\n"));
  EXPECT_TRUE(planted.Untouched());
}

INSTANTIATE_TEST_SUITE_P(Planted, APlantedDiagnosticFile,
                         ::testing::Combine(::testing::ValuesIn(kNames), ::testing::ValuesIn(PlantedName::AllKinds())),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, Kind>>& param) {
                           std::string name = std::get<0>(param.param);
                           for (char& c : name)
                             if (c == '-' || c == '.') c = '_';
                           return name + "_" + PlantedName::KindName(std::get<1>(param.param));
                         });

TEST(SclFiles, AFileOfItsOwnIsReplacedOrAppendedTo) {
  const ScopedSclFolder folder;
  const QString name = QStringLiteral("SCOMM-COM3.LOG");
  EXPECT_EQ(WriteSclFile(name, true, QByteArray("one\n")), 0);
  EXPECT_EQ(WriteSclFile(name, true, QByteArray("two\n")), 0);
  EXPECT_EQ(folder.Text(name), "one\ntwo\n");
  EXPECT_EQ(WriteSclFile(name, false, QByteArray("new\n")), 0);
  EXPECT_EQ(folder.Text(name), "new\n");
  EXPECT_FALSE(folder.Exists(Apart(name)));
}

// Two accounts for real: root's port log, which the second account may not write, in a
// folder both may write. The second account's program (a child process run as that user)
// keeps its lines apart, and root's file stays as it was; where a file of its own is kept
// apart already, it appends to it.
TEST(SclFiles, ASecondAccountKeepsItsLinesApartFromALogItMayNotWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "a second account's program needs root to start";
  const ScopedSclFolder folder;
  ASSERT_EQ(::chmod(QFile::encodeName(folder.Path()).constData(), 0777), 0);
  const QString name = QStringLiteral("SCOMM-COM3.LOG");
  ASSERT_EQ(WriteSclFile(name, true, QByteArray("root's\r\n")), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(QDir(folder.Path()).filePath(name)).constData(), 0644), 0);
  const uid_t other = 65534;
  for (const char* line : {"first\r\n", "second\r\n"}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const bool written = ::setgid(other) == 0 && ::setuid(other) == 0 && WriteSclFile(name, true, QByteArray(line)) == 0;
      ::_exit(written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << line;
  }
  EXPECT_EQ(folder.Read(name), QByteArray("root's\r\n"));
  EXPECT_EQ(folder.Read(Apart(name, other)), QByteArray("first\r\nsecond\r\n"));
  EXPECT_EQ(QFileInfo(QDir(folder.Path()).filePath(Apart(name, other))).ownerId(), other);
}
} // namespace
