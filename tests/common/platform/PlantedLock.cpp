/*
 * Plants a candidate lock file. The link, FIFO and folder kinds go to PlantedName through
 * NameKind. The three other-account kinds become an empty file owned by kLockOwner, with the mode
 * OthersMode picks. mode_ doubles as the switch between the two, zero meaning PlantedName was
 * used. AsLeft expects a link to be replaced by this user's file, and anything else to be
 * unchanged down to owner, permissions and size.
 */
#include "PlantedLock.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr uid_t kLockOwner = 65534;

PlantedName::Kind NameKind(PlantedLock::Kind kind) {
  switch (kind) {
  case PlantedLock::Kind::LinkToFile: return PlantedName::Kind::LinkToFile;
  case PlantedLock::Kind::DanglingLink: return PlantedName::Kind::DanglingLink;
  case PlantedLock::Kind::Fifo: return PlantedName::Kind::Fifo;
  // Only kinds without an OthersMode get here, so the default stands for Folder.
  default: return PlantedName::Kind::Folder;
  }
}

mode_t OthersMode(PlantedLock::Kind kind) {
  switch (kind) {
  case PlantedLock::Kind::OthersFile: return 0666;
  case PlantedLock::Kind::OthersReadOnlyFile: return 0644;
  case PlantedLock::Kind::OthersPrivateFile: return 0600;
  default: return 0;
  }
}
} // namespace

std::vector<PlantedLock::Kind> PlantedLock::Kinds() {
  std::vector<Kind> kinds{Kind::LinkToFile, Kind::DanglingLink, Kind::Fifo, Kind::Folder};
  // The other-account files go first; giving a file to another owner needs root.
  if (::geteuid() == 0) kinds.insert(kinds.begin(), {Kind::OthersFile, Kind::OthersReadOnlyFile, Kind::OthersPrivateFile});
  return kinds;
}

const char* PlantedLock::KindName(Kind kind) {
  switch (kind) {
  case Kind::OthersFile: return "AnotherAccountsFile";
  case Kind::OthersReadOnlyFile: return "AnotherAccountsFileThisUserMayOnlyRead";
  case Kind::OthersPrivateFile: return "AnotherAccountsFileThisUserMayNotOpen";
  case Kind::LinkToFile: return "LinkToAFileOutside";
  case Kind::DanglingLink: return "DanglingLink";
  case Kind::Fifo: return "Fifo";
  case Kind::Folder: return "Folder";
  }
  return "?";
}

PlantedLock::PlantedLock(const QString& folder, const char* name, Kind kind)
    : path_(QDir(folder).filePath(QLatin1String(name))), kind_(kind), mode_(OthersMode(kind)) {
  if (mode_ == 0) {
    name_.emplace(folder, QLatin1String(name), NameKind(kind));
    return;
  }
  // O_EXCL fails if anything already stands at the name; 0600 is only the creation mode, and
  // fchmod below sets the one under test whatever the umask.
  const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  EXPECT_GE(fd, 0) << path_.toStdString();
  EXPECT_EQ(::fchown(fd, kLockOwner, kLockOwner), 0);
  EXPECT_EQ(::fchmod(fd, mode_), 0);
  if (fd >= 0) ::close(fd);
}

QString PlantedLock::Problem() const {
  // Only the two kinds that do not serve get a message; every other kind returns an empty string.
  if (kind_ == Kind::Folder) return QStringLiteral("Cannot open the lock file %1: Is a directory").arg(path_);
  if (kind_ == Kind::OthersPrivateFile) return QStringLiteral("Cannot open the lock file %1: Permission denied").arg(path_);
  return {};
}

::testing::AssertionResult PlantedLock::AsLeft() const {
  if (kind_ == Kind::LinkToFile || kind_ == Kind::DanglingLink) return name_->ReplacedByOwnFile();
  if (name_) return name_->Untouched();
  struct stat found {};
  if (::lstat(QFile::encodeName(path_).constData(), &found) != 0 || !S_ISREG(found.st_mode))
    return ::testing::AssertionFailure() << "the other account's lock file was taken away";
  // The mask 07777 keeps the permission and set-id bits and drops the file type, so the result
  // compares directly with mode_; the size must stay 0 as created.
  if (found.st_uid != kLockOwner || (found.st_mode & 07777) != mode_ || found.st_size != 0)
    return ::testing::AssertionFailure() << "the other account's lock file was changed: owner " << found.st_uid
                                         << ", permissions " << std::oct << (found.st_mode & 07777) << ", "
                                         << std::dec << found.st_size << " bytes";
  return ::testing::AssertionSuccess();
}
