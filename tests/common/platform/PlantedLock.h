#pragma once
// What another account of the shop left at the name of a data folder's lock file before the
// program comes to it: its lock file, one every user may write, one this user may only read
// and one this user may not open at all; a link to a file of this user's outside the
// folder, a link that leads nowhere, a FIFO, a folder. Only what the program can open serves
// as the lock (a link is taken away and the lock file made anew); a folder, and a file this
// user may not open, leave the work without the lock, for the reason the program then gives.
// The other user's files need root to make them (and ScopedPlainUser to meet them as a shop
// account's program does).
#include "PlantedName.h"

#include <QString>

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class PlantedLock {
public:
  enum class Kind { OthersFile, OthersReadOnlyFile, OthersPrivateFile, LinkToFile, DanglingLink, Fifo, Folder };
  // Every kind; another user's files only where this user may give a file away (root).
  static std::vector<Kind> Kinds();
  static const char* KindName(Kind kind);
  static std::string CaseName(const ::testing::TestParamInfo<Kind>& kind) { return KindName(kind.param); }

  PlantedLock(const QString& folder, const char* name, Kind kind);
  PlantedLock(const PlantedLock&) = delete;
  PlantedLock& operator=(const PlantedLock&) = delete;

  QString Path() const { return path_; }
  Kind kind() const { return kind_; }
  // Whether the program holds the lock through what stands there: all but a folder and a
  // file this user may not open.
  bool Serves() const { return kind_ != Kind::Folder && kind_ != Kind::OthersPrivateFile; }
  // Why the program goes without the lock where it does not serve, in the program's words.
  QString Problem() const;
  // Whether what was planted stands as it stood, but a link: that is replaced by a regular
  // file of this user's, and what it led to stands as it was.
  ::testing::AssertionResult AsLeft() const;

private:
  QString path_;
  Kind kind_;
  std::optional<PlantedName> name_; // the links, the FIFO and the folder
  mode_t mode_ = 0;                 // the other user's file
};

inline void PrintTo(PlantedLock::Kind kind, std::ostream* os) { *os << PlantedLock::KindName(kind); }
