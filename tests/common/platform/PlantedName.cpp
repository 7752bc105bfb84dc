/*
 * Plants one kind of entry at folder/name and keeps what a later check needs: the path, a link
 * target inside an owned QTemporaryDir, the planted bytes, and for the in-use kind an open
 * descriptor under an exclusive flock until destruction. Untouched compares the name with what was
 * planted, while ReplacedByOwnFile instead accepts a regular file of the effective user. Both
 * first run TargetUntouched, so a link's target must keep its bytes and a dangling target must
 * stay absent.
 */
#include "PlantedName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr uid_t kOtherUser = 65534;

QByteArray Local(const QString& path) { return QFile::encodeName(path); }

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // A file that cannot be opened gives a marker rather than an empty array, so it is not taken for
  // an empty file.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

struct stat NameStat(const QString& path) {
  struct stat found {};
  // A missing name yields st_mode 0, which every S_IS test below rejects.
  if (::lstat(Local(path).constData(), &found) != 0) found.st_mode = 0;
  return found;
}
} // namespace

std::vector<PlantedName::Kind> PlantedName::Kinds() {
  std::vector<Kind> kinds{Kind::LinkToFile, Kind::DanglingLink, Kind::Fifo, Kind::Folder};
  // Giving a file to another user needs root.
  if (::geteuid() == 0) kinds.push_back(Kind::OtherUsersFile);
  return kinds;
}

std::vector<PlantedName::Kind> PlantedName::AllKinds() {
  std::vector<Kind> kinds = Kinds();
  if (::geteuid() == 0) kinds.push_back(Kind::OtherUsersFileInUse);
  return kinds;
}

const char* PlantedName::KindName(Kind kind) {
  switch (kind) {
  case Kind::LinkToFile: return "LinkToFile";
  case Kind::DanglingLink: return "DanglingLink";
  case Kind::Fifo: return "Fifo";
  case Kind::Folder: return "Folder";
  case Kind::OtherUsersFile: return "OtherUsersFile";
  case Kind::OtherUsersFileInUse: return "OtherUsersFileInUse";
  }
  return "?";
}

QString PlantedName::Refusal(Kind kind) {
  switch (kind) {
  case Kind::LinkToFile:
  case Kind::DanglingLink: return QStringLiteral("is a symbolic link");
  case Kind::Fifo:
  case Kind::Folder: return QStringLiteral("is not a regular file");
  case Kind::OtherUsersFile: return QStringLiteral("belongs to another user");
  case Kind::OtherUsersFileInUse: return QStringLiteral("is in use by another program");
  }
  return {};
}

PlantedName::PlantedName(const QString& folder, const QString& name, Kind kind, const QByteArray& bytes)
    : path_(QDir(folder).filePath(name)), kind_(kind), bytes_(bytes) {
  const QByteArray at = Local(path_);
  switch (kind) {
  case Kind::LinkToFile:
    // The target lies outside folder and holds the planted bytes, for TargetUntouched to compare.
    target_ = elsewhere_.filePath(QStringLiteral("prober's file"));
    EXPECT_TRUE(WriteFile(target_, bytes));
    EXPECT_EQ(::symlink(Local(target_).constData(), at.constData()), 0);
    break;
  case Kind::DanglingLink:
    target_ = elsewhere_.filePath(QStringLiteral("nowhere"));
    EXPECT_EQ(::symlink(Local(target_).constData(), at.constData()), 0);
    break;
  case Kind::Fifo: EXPECT_EQ(::mkfifo(at.constData(), 0666), 0); break;
  case Kind::Folder: EXPECT_TRUE(QDir().mkdir(path_)); break;
  case Kind::OtherUsersFile:
  case Kind::OtherUsersFileInUse:
    EXPECT_TRUE(WriteFile(path_, bytes));
    EXPECT_EQ(::chown(at.constData(), kOtherUser, kOtherUser), 0);
    if (kind == Kind::OtherUsersFileInUse) {
      // Opened by the planter: the lock lives on this descriptor until the destructor closes it,
      // and that is what puts the file in use.
      held_ = ::open(at.constData(), O_RDWR | O_CLOEXEC);
      EXPECT_GE(held_, 0);
      // LOCK_NB makes a failure show at once instead of blocking the test.
      EXPECT_EQ(::flock(held_, LOCK_EX | LOCK_NB), 0);
    }
    break;
  }
}

PlantedName::~PlantedName() {
  if (held_ >= 0) ::close(held_);
}

::testing::AssertionResult PlantedName::TargetUntouched() const {
  if (kind_ == Kind::LinkToFile && ReadFile(target_) != bytes_)
    return ::testing::AssertionFailure() << "the link's target was changed: it holds " << ReadFile(target_).size() << " bytes";
  if (kind_ == Kind::DanglingLink && QFileInfo::exists(target_))
    return ::testing::AssertionFailure() << "a file was made where the link points";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlantedName::ReplacedByOwnFile(const QByteArray* bytes) const {
  if (::testing::AssertionResult target = TargetUntouched(); !target) return target;
  const struct stat found = NameStat(path_);
  // NameStat does not follow links, so a link, even to such a file, fails here.
  if (!S_ISREG(found.st_mode) || found.st_uid != ::geteuid())
    return ::testing::AssertionFailure() << path_.toStdString() << " holds no regular file of this user's";
  if (bytes && ReadFile(path_) != *bytes)
    return ::testing::AssertionFailure() << path_.toStdString() << " holds " << ReadFile(path_).size() << " other bytes";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlantedName::Untouched() const {
  if (::testing::AssertionResult target = TargetUntouched(); !target) return target;
  const struct stat found = NameStat(path_);
  bool stands = false;
  switch (kind_) {
  case Kind::LinkToFile:
  // The link must still point where it was planted, not merely exist.
  case Kind::DanglingLink: stands = S_ISLNK(found.st_mode) && QFileInfo(path_).symLinkTarget() == target_; break;
  case Kind::Fifo: stands = S_ISFIFO(found.st_mode); break;
  case Kind::Folder: stands = S_ISDIR(found.st_mode); break;
  case Kind::OtherUsersFile:
  case Kind::OtherUsersFileInUse:
    // Owner and bytes are both compared, so a rewritten file or one with another owner fails.
    stands = S_ISREG(found.st_mode) && found.st_uid == kOtherUser && ReadFile(path_) == bytes_;
    break;
  }
  if (stands) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << KindName(kind_) << " at " << path_.toStdString() << " was changed or taken away";
}
