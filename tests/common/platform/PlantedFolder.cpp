/*
 * Plants one kind of entry at parent/name and later checks that the program neither changed it nor
 * made anything where it leads. Link targets lie in a QTemporaryDir the object owns.
 * OtherUsersLink differs from OwnLink only in the link's own owner, which lchown sets. Untouched
 * checks the target first, then lstats the name and compares it with what was planted.
 */
#include "PlantedFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr uid_t kOtherAccount = 65534;
const QByteArray kPlantedBytes("the shop's own file\n");

QByteArray PlantedLocal(const QString& path) { return QFile::encodeName(path); }
} // namespace

std::vector<PlantedFolder::Kind> PlantedFolder::Kinds() {
  std::vector<Kind> kinds{Kind::OwnLink, Kind::DanglingLink, Kind::Fifo, Kind::File};
  // Placed right after OwnLink to keep the link kinds together; giving a link to another owner
  // needs root.
  if (::geteuid() == 0) kinds.insert(kinds.begin() + 1, Kind::OtherUsersLink);
  return kinds;
}

const char* PlantedFolder::KindName(Kind kind) {
  switch (kind) {
  case Kind::OwnLink: return "OwnLink";
  case Kind::OtherUsersLink: return "OtherUsersLink";
  case Kind::DanglingLink: return "DanglingLink";
  case Kind::Fifo: return "Fifo";
  case Kind::File: return "File";
  }
  return "?";
}

PlantedFolder::PlantedFolder(const QString& parent, const QString& name, Kind kind)
    : path_(QDir(parent).filePath(name)), kind_(kind) {
  const QByteArray at = PlantedLocal(path_);
  // The dangling link's target is only named, never created.
  target_ = elsewhere_.filePath(kind == Kind::DanglingLink ? QStringLiteral("nowhere") : QStringLiteral("elsewhere"));
  switch (kind) {
  case Kind::OwnLink:
  case Kind::OtherUsersLink:
    EXPECT_TRUE(QDir().mkdir(target_));
    // Set after mkdir so the mode is 0777 whatever the umask took away.
    EXPECT_EQ(::chmod(PlantedLocal(target_).constData(), 0777), 0);
    EXPECT_EQ(::symlink(PlantedLocal(target_).constData(), at.constData()), 0);
    if (kind == Kind::OtherUsersLink) {
      EXPECT_EQ(::lchown(at.constData(), kOtherAccount, kOtherAccount), 0);
    }
    break;
  case Kind::DanglingLink: EXPECT_EQ(::symlink(PlantedLocal(target_).constData(), at.constData()), 0); break;
  case Kind::Fifo: EXPECT_EQ(::mkfifo(at.constData(), 0666), 0); break;
  case Kind::File: {
    QFile file(path_);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(kPlantedBytes) == kPlantedBytes.size());
    break;
  }
  }
}

QStringList PlantedFolder::Made() const {
  // Hidden and System make dotfiles, special files and broken links count as well, so any leftover
  // shows.
  QStringList made = QDir(target_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  made.sort();
  return made;
}

::testing::AssertionResult PlantedFolder::Untouched() const {
  if (kind_ == Kind::DanglingLink && QFileInfo::exists(target_))
    return ::testing::AssertionFailure() << "something was made where the dangling link leads";
  // A target that has gone is not judged here; only entries inside it are.
  if (kind_ != Kind::DanglingLink && QFileInfo::exists(target_) && !Made().isEmpty())
    return ::testing::AssertionFailure() << "the folder the link leads to holds " << Made().join(QLatin1Char(' ')).toStdString();
  struct stat found {};
  // lstat examines the name itself, so a link is not followed.
  const bool seen = ::lstat(PlantedLocal(path_).constData(), &found) == 0;
  bool stands = false;
  switch (kind_) {
  case Kind::OwnLink:
  case Kind::OtherUsersLink:
  case Kind::DanglingLink: stands = seen && S_ISLNK(found.st_mode) && QFileInfo(path_).symLinkTarget() == target_; break;
  case Kind::Fifo: stands = seen && S_ISFIFO(found.st_mode); break;
  case Kind::File: {
    QFile file(path_);
    // The regular file must still hold exactly the bytes planted.
    stands = seen && S_ISREG(found.st_mode) && file.open(QIODevice::ReadOnly) && file.readAll() == kPlantedBytes;
    break;
  }
  }
  if (stands) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << KindName(kind_) << " at " << path_.toStdString() << " was changed or taken away";
}
