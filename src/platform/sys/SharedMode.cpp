#include "platform/sys/SharedMode.h"

#include <cerrno>
#include <string>
#include <tuple>
#include <fcntl.h>
#include <unistd.h>

mode_t SharedMode::Bits(mode_t folderMode, bool forFolder) {
  const struct {
    mode_t writeFolder, file, search;
  } classes[] = {{S_IWUSR | S_IXUSR, S_IRUSR | S_IWUSR, S_IXUSR},
                 {S_IWGRP | S_IXGRP, S_IRGRP | S_IWGRP, S_IXGRP},
                 {S_IWOTH | S_IXOTH, S_IROTH, S_IXOTH}};
  mode_t bits = 0;
  for (const auto& c : classes)
    if ((folderMode & c.writeFolder) == c.writeFolder) bits |= c.file | (forFolder ? c.search : 0);
  if (forFolder) bits |= folderMode & S_ISGID;
  return bits;
}

namespace {
// Changes the file or folder the descriptor stands for: through the descriptor's own calls
// where it was opened to read or write, and through the process's name of it where it was
// opened as a path alone (those calls refuse such a descriptor).
void ShareFound(int fd, bool pathOnly, const struct stat& folder) {
  struct stat made {};
  if (::fstat(fd, &made) != 0 || made.st_uid != ::geteuid()) return;
  const bool isFolder = S_ISDIR(made.st_mode);
  if (!isFolder && (!S_ISREG(made.st_mode) || made.st_nlink != 1)) return;
  // A user who is no member of the folder's group cannot give it; the file then keeps the
  // group it has, and the others of that group go without.
  const mode_t groupWrites = S_IWGRP | S_IXGRP;
  if ((folder.st_mode & groupWrites) == groupWrites && made.st_gid != folder.st_gid)
    std::ignore = pathOnly ? ::fchownat(fd, "", uid_t(-1), folder.st_gid, AT_EMPTY_PATH) : ::fchown(fd, uid_t(-1), folder.st_gid);
  if (::fstat(fd, &made) != 0) return;
  const mode_t now = made.st_mode & 07777;
  const mode_t wanted = (now | SharedMode::Bits(folder.st_mode, isFolder)) & ~mode_t(S_IWOTH);
  if (wanted == now) return;
  if (!pathOnly) std::ignore = ::fchmod(fd, wanted);
  else std::ignore = ::chmod(("/proc/self/fd/" + std::to_string(fd)).c_str(), wanted);
}
} // namespace

void SharedMode::Give(int fd, const struct stat& folder) { ShareFound(fd, false, folder); }

void SharedMode::GiveIn(int folderFd, int fd) {
  struct stat folder {};
  if (::fstat(folderFd, &folder) == 0) Give(fd, folder);
}

void SharedMode::GiveAt(int folderFd, const char* name) {
  struct stat folder {};
  if (::fstat(folderFd, &folder) != 0) return;
  int fd = -1;
  do {
    fd = ::openat(folderFd, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return;
  ShareFound(fd, true, folder);
  ::close(fd);
}
