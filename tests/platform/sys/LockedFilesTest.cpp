// The files of a database the program has open are known by every name that reaches them:
// the database file and the engine's files beside it (also before the engine made them),
// under another name of the same file, through a link; and no longer once the last
// connection to it closed.
#include "platform/sys/LockedFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {
QByteArray LockedLocal(const QString& path) { return QFile::encodeName(path); }

class ALockedDatabase : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir().mkpath(Path("data")));
    for (const char* name : {"data/tillbridge.db", "data/tillbridge.db-wal", "data/tillbridge.db.txt", "other"}) {
      QFile file(Path(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    database_ = QDir(Path("data")).canonicalPath() + QStringLiteral("/tillbridge.db");
    LockedFiles::Hold(database_);
  }
  void TearDown() override { LockedFiles::Forget(database_); }

  QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

  QTemporaryDir dir_;
  QString database_;
};

TEST_F(ALockedDatabase, IsNamedByEveryPathThatReachesItsFiles) {
  ASSERT_EQ(::symlink(LockedLocal(Path("data/tillbridge.db")).constData(), LockedLocal(Path("link")).constData()), 0);
  ASSERT_EQ(::symlink(LockedLocal(Path("data")).constData(), LockedLocal(Path("folder")).constData()), 0);
  ASSERT_EQ(::link(LockedLocal(Path("data/tillbridge.db-wal")).constData(), LockedLocal(Path("second")).constData()), 0);
  const struct {
    const char* path;
    bool named;
  } cases[] = {
      {"data/tillbridge.db", true},      {"data/tillbridge.db-wal", true}, {"data/tillbridge.db-shm", true},
      {"data/tillbridge.db-journal", true}, {"data/./tillbridge.db", true}, {"folder/tillbridge.db-shm", true},
      {"link", true},                    {"second", true},                 {"data/tillbridge.db.txt", false},
      {"data/tillbridge.db-other", false}, {"other", false},              {"data", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LockedFiles::Names(Path(c.path)), c.named) << c.path;
  EXPECT_FALSE(LockedFiles::Names(QString()));
}

TEST_F(ALockedDatabase, IsHeldUntilItsLastConnectionForgetsIt) {
  LockedFiles::Hold(database_);
  LockedFiles::Forget(database_);
  EXPECT_TRUE(LockedFiles::Names(Path("data/tillbridge.db")));
  LockedFiles::Forget(database_);
  EXPECT_FALSE(LockedFiles::Names(Path("data/tillbridge.db")));
  EXPECT_FALSE(LockedFiles::Names(Path("data/tillbridge.db-shm")));
  LockedFiles::Hold(database_); // for TearDown
}
} // namespace
