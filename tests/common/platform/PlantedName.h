#pragma once
// What a fault probe plants at a name the program keeps beside its data, before the program
// comes to it: a link to a file of the prober's, a link that leads nowhere, a FIFO, a folder,
// a file of another user's (another account of the shop that shares the folder), and such a
// file that the other account's program holds while it uses it (an exclusive lock on an
// open file of the planter's, as that program holds it). Each is checked afterwards to be as
// it was: the link's target holds the same bytes, nothing was made where the dangling link
// points, the FIFO, the folder and the other user's file stand as they were.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <string>
#include <vector>

class PlantedName {
public:
  enum class Kind { LinkToFile, DanglingLink, Fifo, Folder, OtherUsersFile, OtherUsersFileInUse };
  // Every kind but a file in use; another user's file only where this user may give a file
  // away (root).
  static std::vector<Kind> Kinds();
  // Every kind, another program's file in use too.
  static std::vector<Kind> AllKinds();
  static const char* KindName(Kind kind);
  // The kind as a parameterised case's name.
  static std::string CaseName(const ::testing::TestParamInfo<Kind>& kind) { return KindName(kind.param); }
  // The words of the program's refusal: "is a symbolic link", "is not a regular file", ...
  static QString Refusal(Kind kind);

  // Plants the kind at folder/name. A file planted (the link's target, the other user's
  // file) holds `bytes`.
  PlantedName(const QString& folder, const QString& name, Kind kind, const QByteArray& bytes = QByteArray(4096, 'k'));
  ~PlantedName();
  PlantedName(const PlantedName&) = delete;
  PlantedName& operator=(const PlantedName&) = delete;

  QString Path() const { return path_; }
  // Whether what was planted stands as it was planted, its name included.
  ::testing::AssertionResult Untouched() const;
  // Whether what the name led to stands as it was, whatever became of the name.
  ::testing::AssertionResult TargetUntouched() const;
  // Whether the name now holds a regular file of this user's, with the bytes where given,
  // and what it led to stands as it was.
  ::testing::AssertionResult ReplacedByOwnFile(const QByteArray* bytes = nullptr) const;
  // Whether this kind is one a file made anew takes the name from: all but a folder and a
  // file another program holds.
  bool TakenAway() const { return kind_ != Kind::Folder && kind_ != Kind::OtherUsersFileInUse; }
  Kind kind() const { return kind_; }

private:
  QTemporaryDir elsewhere_;
  QString path_, target_;
  Kind kind_;
  QByteArray bytes_;
  int held_ = -1; // the other program's open file, locked
};

inline void PrintTo(PlantedName::Kind kind, std::ostream* os) { *os << PlantedName::KindName(kind); }
