// A folder the program keeps under a fixed name inside a data folder: a link at the name is
// followed only where it is this user's own or root's; another account's link, a link that
// leads nowhere, a FIFO or a file there is refused with the reason, said in the log, and
// nothing is made where it leads.
#include "PlantedFolder.h"
#include "SharedFolder.h"

#include "platform/sys/KeptFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {
class AKeptFolderName : public ::testing::TestWithParam<PlantedFolder::Kind> {};

TEST_P(AKeptFolderName, IsFollowedOnlyWhereItIsThisUsersOwnLink) {
  QTemporaryDir dir;
  const PlantedFolder planted(dir.path(), QStringLiteral("Log"), GetParam());
  const CapturedLog log;
  for (const KeptFolder::Missing missing : {KeptFolder::Missing::Leave, KeptFolder::Missing::Make}) {
    QString why;
    EXPECT_EQ(KeptFolder::Ready(dir.path(), QStringLiteral("Log"), missing, &why), planted.Followed());
    if (planted.Followed()) continue;
    EXPECT_TRUE(why.startsWith(planted.Path() + QLatin1Char(' '))) << why.toStdString();
    EXPECT_TRUE(log.Holds({QStringLiteral("Not used"), why})) << log.Text().toStdString();
  }
  EXPECT_TRUE(planted.Untouched());
}

INSTANTIATE_TEST_SUITE_P(Planted, AKeptFolderName, ::testing::ValuesIn(PlantedFolder::Kinds()),
                         [](const ::testing::TestParamInfo<PlantedFolder::Kind>& kind) { return PlantedFolder::KindName(kind.param); });

TEST(KeptFolderTest, AMissingFolderIsMadeOrLeftMissing) {
  QTemporaryDir dir;
  const QString data = dir.filePath(QStringLiteral("data"));
  EXPECT_TRUE(KeptFolder::Ready(data, QStringLiteral("Work"), KeptFolder::Missing::Leave));
  EXPECT_FALSE(QFileInfo::exists(data));
  EXPECT_TRUE(KeptFolder::ReadyPath(data + QStringLiteral("/Work/"), KeptFolder::Missing::Make));
  EXPECT_TRUE(QFileInfo(data + QStringLiteral("/Work")).isDir());
}

// Root's link, as a shop's admin makes it, is followed by the shop's accounts; one account's
// link is not followed by another's program. Each account runs as a child process.
TEST(KeptFolderTest, RootsLinkIsFollowedByEveryAccountAndAnAccountsLinkByItsOwnerAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run a process as another user";
  QTemporaryDir dir;
  const QString data = MakeShopFolder(dir, QStringLiteral("data"), 02770);
  QTemporaryDir elsewhere;
  ASSERT_EQ(::chmod(QFile::encodeName(elsewhere.path()).constData(), 0777), 0);
  const QByteArray target = QFile::encodeName(elsewhere.path());
  ASSERT_EQ(::symlink(target.constData(), QFile::encodeName(data + QStringLiteral("/Backup")).constData()), 0);
  ASSERT_EQ(RunAsAccount(kFirstAccount, [&] {
              return ::symlink(target.constData(), QFile::encodeName(data + QStringLiteral("/Log")).constData()) == 0;
            }),
            0);
  const auto ready = [&](uid_t account, const char* name) {
    return RunAsAccount(account, [&] { return KeptFolder::Ready(data, QLatin1String(name)); });
  };
  EXPECT_EQ(ready(kSecondAccount, "Backup"), 0);
  EXPECT_EQ(ready(kFirstAccount, "Log"), 0);
  EXPECT_EQ(ready(kSecondAccount, "Log"), 1);
  EXPECT_FALSE(KeptFolder::Ready(data, QStringLiteral("Log"))); // root follows no other account's link either
}
} // namespace
