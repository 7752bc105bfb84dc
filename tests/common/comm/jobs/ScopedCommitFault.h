#pragma once
// Every transaction of the data folder's database that writes to the table ("Pending", say,
// which must exist) fails at its commit, for the scope: each of its statements goes through,
// and the commit is refused, as a commit that finds no room on the disk is. An autocommitted
// write to the table fails as a whole.
#include <QString>

class ScopedCommitFault {
public:
  explicit ScopedCommitFault(const QString& table);
  ~ScopedCommitFault();
  ScopedCommitFault(const ScopedCommitFault&) = delete;
  ScopedCommitFault& operator=(const ScopedCommitFault&) = delete;
};
