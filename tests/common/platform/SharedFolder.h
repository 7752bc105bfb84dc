#pragma once
// Data folders as a shop shares them between its accounts, for the tests of what the
// program makes in them: a folder of the shop's group with the permissions given, the
// permissions the program's files and folders must then have (known answers, under the
// umask 022), an account of the shop run in a child process, and what the program logged.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <sys/types.h>

// The shop's group, which root gives the folders; its accounts are children run as the
// users below, members of that group.
constexpr gid_t kShopGroup = 100;
constexpr uid_t kFirstAccount = 65533;
constexpr uid_t kSecondAccount = 65534;

// A data folder's permissions and what a file and a folder made in it get under the umask
// 022: the owner and the group who may write the folder may write what is made; others
// never, also where they may write the folder (with the sticky bit or without).
struct SharedFolderCase {
  mode_t folder;
  mode_t file;
  mode_t folderMade;
};
inline constexpr SharedFolderCase kSharedFolderCases[] = {
    {0700, 0644, 0755},  {0755, 0644, 0755}, {0770, 0664, 0775},  {02770, 0664, 02775},
    {0775, 0664, 0775},  {0777, 0664, 0775}, {01777, 0664, 0775}, {0703, 0644, 0755},
};
inline std::string SharedCaseName(const ::testing::TestParamInfo<SharedFolderCase>& c) {
  return "Folder" + std::to_string(c.param.folder >> 9) + std::to_string((c.param.folder >> 6) & 7) +
         std::to_string((c.param.folder >> 3) & 7) + std::to_string(c.param.folder & 7);
}
inline void PrintTo(const SharedFolderCase& c, std::ostream* os) { *os << std::oct << c.folder; }

// Sets the process's umask for the scope.
class UmaskScope {
public:
  explicit UmaskScope(mode_t mask);
  ~UmaskScope();
  UmaskScope(const UmaskScope&) = delete;
  UmaskScope& operator=(const UmaskScope&) = delete;

private:
  mode_t old_;
};

// A folder inside the temporary folder, of the shop's group where this user may give it
// (root), with the permissions given (and the temporary folder open to the shop's accounts).
QString MakeShopFolder(const QTemporaryDir& dir, const QString& name, mode_t mode);

// Whether what stands at the path has the permissions, and, where the folder's group may
// write the folder, the folder's group.
::testing::AssertionResult SharedAs(const QString& path, mode_t mode, const QString& folder);

// Runs the work in a child process as the user, a member of the shop's group alone, under
// the umask 022: its exit status (0 for true), 126 when the user could not be taken on.
int RunAsAccount(uid_t user, const std::function<bool()>& work);

// What the program logs while it lives.
class CapturedLog {
public:
  CapturedLog();
  ~CapturedLog();
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;
  // Whether a line holds every part.
  bool Holds(const QStringList& parts) const;
  QString Text() const;

private:
  QtMessageHandler kept_;
};
