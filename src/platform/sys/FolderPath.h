#pragma once
// A folder held open as a path alone, for the calls that name a file inside it (openat,
// fstatat, mkdirat): what they meet is in this folder, whatever is renamed meanwhile.
#include <QString>

class FolderPath {
public:
  explicit FolderPath(const QString& path);
  ~FolderPath();
  FolderPath(const FolderPath&) = delete;
  FolderPath& operator=(const FolderPath&) = delete;

  // -1 where the folder could not be opened.
  int Fd() const { return fd_; }
  // The system's reason where it could not, else 0.
  int Error() const { return error_; }

private:
  int fd_;
  int error_;
};
