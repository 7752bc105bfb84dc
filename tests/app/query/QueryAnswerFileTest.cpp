// The answer file: a new file written beside the named one and renamed over it, so a
// reader finds the old answer or the new one, whole; a symbolic link as the file, or a
// NUL in its name, is refused and nothing is written.
#include "TestSupport.h"
#include "app/query/QueryAnswerFile.h"
#include "app/query/QueryErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {
class QueryAnswerFileTest : public ::testing::Test {
protected:
  QString Path(const QString& name) const { return dir.filePath(name); }
  QStringList Entries() const {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
  }
  QTemporaryDir dir;
};

const QByteArray kOld = "an old answer, longer than the new one\r\n";
} // namespace

// A second name of the old file keeps the old bytes: the answer is a new file put in its
// place, never the old one rewritten (a reader holding it open would see half of each).
TEST_F(QueryAnswerFileTest, TheAnswerTakesThePlaceOfTheOldFileWhole) {
  WriteFile(Path(QStringLiteral("a.txt")), kOld);
  ASSERT_EQ(::link(QFile::encodeName(Path(QStringLiteral("a.txt"))).constData(),
                   QFile::encodeName(Path(QStringLiteral("old.txt"))).constData()),
            0);
  ASSERT_EQ(::chmod(QFile::encodeName(Path(QStringLiteral("a.txt"))).constData(), 0640), 0);
  QueryAnswerFile::Write(Path(QStringLiteral("a.txt")), {QStringLiteral("1"), QStringLiteral("Caf\u00e9")});
  EXPECT_EQ(ReadFile(Path(QStringLiteral("a.txt"))), "1\r\nCaf\xE9\r\n");
  EXPECT_EQ(ReadFile(Path(QStringLiteral("old.txt"))), kOld);
  struct stat written {};
  ASSERT_EQ(::stat(QFile::encodeName(Path(QStringLiteral("a.txt"))).constData(), &written), 0);
  EXPECT_EQ(written.st_mode & 07777, 0640u) << "the file keeps its permissions";
  EXPECT_EQ(Entries(), (QStringList{"a.txt", "old.txt"})) << "nothing is left beside it";

  QueryAnswerFile::Write(Path(QStringLiteral("new.txt")), {});
  EXPECT_EQ(ReadFile(Path(QStringLiteral("new.txt"))), "");
  EXPECT_EQ(Entries(), (QStringList{"a.txt", "new.txt", "old.txt"}));
}

TEST_F(QueryAnswerFileTest, ASymbolicLinkAsTheFileIsRefusedAndItsTargetUntouched) {
  WriteFile(Path(QStringLiteral("target.txt")), kOld);
  ASSERT_TRUE(QFile::link(Path(QStringLiteral("target.txt")), Path(QStringLiteral("link.txt"))));
  ASSERT_TRUE(QFile::link(Path(QStringLiteral("nowhere.txt")), Path(QStringLiteral("dangling.txt"))));
  for (const char* name : {"link.txt", "dangling.txt"}) {
    SCOPED_TRACE(name);
    try {
      QueryAnswerFile::Write(Path(QString::fromLatin1(name)), {QStringLiteral("new")});
      ADD_FAILURE() << "written through a link";
    } catch (const EFCreateError& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("symbolic link"))) << e.what();
    }
  }
  EXPECT_EQ(ReadFile(Path(QStringLiteral("target.txt"))), kOld);
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("nowhere.txt"))));
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("link.txt"))).isSymLink());
  EXPECT_EQ(Entries().size(), 3) << Entries().join(QLatin1Char(' ')).toStdString();

  // A link among the folders before the last part is followed.
  QDir(dir.path()).mkdir(QStringLiteral("real"));
  ASSERT_TRUE(QFile::link(Path(QStringLiteral("real")), Path(QStringLiteral("folder"))));
  QueryAnswerFile::Write(Path(QStringLiteral("folder/a.txt")), {QStringLiteral("1")});
  EXPECT_EQ(ReadFile(Path(QStringLiteral("real/a.txt"))), "1\r\n");
}

TEST_F(QueryAnswerFileTest, ANameHoldingANulOrNoNameIsRefused) {
  const QString cut = Path(QStringLiteral("a"));
  EXPECT_THROW(QueryAnswerFile::Write(cut + QChar(0) + QStringLiteral("b.txt"), {QStringLiteral("1")}), EFCreateError);
  EXPECT_FALSE(QFileInfo::exists(cut));
  EXPECT_THROW(QueryAnswerFile::Write(QString(), {QStringLiteral("1")}), EFCreateError);
  EXPECT_THROW(QueryAnswerFile::Write(Path(QStringLiteral("none/a.txt")), {QStringLiteral("1")}), EFCreateError);
  EXPECT_TRUE(Entries().isEmpty()) << Entries().join(QLatin1Char(' ')).toStdString();
}

// The answer is a file of the user who writes it: a set-user or set-group bit of a file
// another user owned would now run as that user, and permissions that user gave others
// would now give them the writer's file, so the new file keeps no set-id bit and no more
// than the writer's umask allows; the user's own file keeps its permissions.
TEST_F(QueryAnswerFileTest, AReplacedFileOfAnotherUserKeepsNoSetIdBitAndNoMoreThanTheUmaskAllows) {
  const uid_t self = 1000;
  const uid_t other = 1001;
  const struct {
    mode_t old;
    uid_t owner;
    mode_t umask;
    mode_t expected;
  } cases[] = {
      {04755, other, 022, 0755}, {02775, other, 022, 0755}, {06750, other, 022, 0750}, {0640, other, 022, 0640},
      {0666, other, 022, 0644},  {0777, other, 022, 0755},  {0666, other, 077, 0600},  {02775, other, 0, 0775},
      {0666, self, 022, 0666},   {04755, self, 022, 04755}, {06750, self, 077, 06750},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.old) + " of user " + std::to_string(c.owner) + ", umask " + std::to_string(c.umask));
    EXPECT_EQ(QueryAnswerFile::ReplacingMode(S_IFREG | c.old, c.owner, self, c.umask), c.expected);
  }
}

// On the disk: the answer replaces a file the user nobody owns with a file of its own that
// has no more than the umask allows (0666 under 022 becomes 0644); a file of its own keeps
// its permissions whatever the umask.
TEST_F(QueryAnswerFileTest, AnotherUsersFileOnTheDiskIsReplacedWithinTheUmask) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const struct {
    const char* name;
    uid_t owner;
    mode_t old, umask, expected;
  } cases[] = {
      {"world-writable", 65534, 0666, 022, 0644}, {"runnable by all", 65534, 0777, 022, 0755},
      {"set-id", 65534, 06755, 022, 0755},        {"under a narrower umask", 65534, 0666, 027, 0640},
      {"own", 0, 0666, 022, 0666},
  };
  const mode_t kept = ::umask(0);
  const auto restore = qScopeGuard([kept] { ::umask(kept); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Path(QString::fromLatin1(c.name) + QStringLiteral(".txt"));
    WriteFile(path, kOld);
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chown(name.constData(), c.owner, c.owner), 0);
    ASSERT_EQ(::chmod(name.constData(), c.old), 0);
    ::umask(c.umask);
    QueryAnswerFile::Write(path, {QStringLiteral("1")});
    ::umask(0);
    struct stat written {};
    ASSERT_EQ(::stat(name.constData(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, c.expected) << std::oct << (written.st_mode & 07777);
    EXPECT_EQ(written.st_uid, 0u);
    EXPECT_EQ(ReadFile(path), "1\r\n");
  }
}
