#pragma once
// What stands at the name of a folder the program keeps inside a data folder ("Log",
// "Work", "Backup", ...), planted before the program comes to it: a link of this user's to
// a folder elsewhere (as a shop's admin makes one to another disk), such a link of
// another account's (the shop's accounts may all write the data folder), a link that
// leads nowhere, a FIFO, a regular file. A link of this user's is followed; the program
// works in the folder it leads to. Everything else is refused and left as it was, and
// nothing is made where it leads.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <string>
#include <vector>

class PlantedFolder {
public:
  enum class Kind { OwnLink, OtherUsersLink, DanglingLink, Fifo, File };
  // Every kind; another account's link only where this user may give a link away (root).
  static std::vector<Kind> Kinds();
  static const char* KindName(Kind kind);

  PlantedFolder(const QString& parent, const QString& name, Kind kind);

  Kind kind() const { return kind_; }
  bool Followed() const { return kind_ == Kind::OwnLink; }
  QString Path() const { return path_; }
  // The folder a link leads to (for a dangling link, where it would lead).
  QString Target() const { return target_; }
  // What the program made in the folder a link leads to, in the order of their names.
  QStringList Made() const;
  // Whether the name stands as planted, and nothing was made where it leads.
  ::testing::AssertionResult Untouched() const;

private:
  QTemporaryDir elsewhere_;
  QString path_, target_;
  Kind kind_;
};

inline void PrintTo(PlantedFolder::Kind kind, std::ostream* os) { *os << PlantedFolder::KindName(kind); }
