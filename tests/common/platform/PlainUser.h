#pragma once
// The test's thread without root's power over the files of other users, for a scope: it
// keeps its user id, but reads, writes and changes another user's file only as far as that
// file's permissions let others, as the program of a shop's account does. Nothing where the
// test does not run as root, which has that power to give up.
class ScopedPlainUser {
public:
  // Where another user's files may still be read and written as root does (but not given
  // away or given other permissions), as a user the files' permissions let do so.
  enum class Files { AsTheirPermissionsSay, ReadAndWritten };
  explicit ScopedPlainUser(Files files = Files::AsTheirPermissionsSay);
  ~ScopedPlainUser();
  ScopedPlainUser(const ScopedPlainUser&) = delete;
  ScopedPlainUser& operator=(const ScopedPlainUser&) = delete;

  // Whether the thread is without that power now.
  bool Plain() const { return plain_; }

private:
  bool plain_ = false;
  bool dropped_ = false;
  unsigned kept_[2] = {0, 0}; // the effective capabilities it had
};
