#pragma once
// Who else names a stored machine or script by its id: the schedules' events name both, and
// lose those events once the machine or script is gone. The library that keeps such users
// installs its finder and its renamer when it loads; without them nothing counts as used
// and a rename changes nothing else. The users are named before a machine or a script is
// deleted, so that the user knows what goes with it, lose it in the same step when it is
// deleted, and take the new id when one is renamed, so that nothing goes with it.
#include <QString>
#include <QStringList>
#include <functional>

namespace StoredUsers {
enum class TKind { Machine, Script };
// One line a user, as the question before the deletion names it.
using TFinder = std::function<QStringList(TKind kind, const QString& id)>;
void Install(TFinder finder);
QStringList Of(TKind kind, const QString& id);

// Makes every user that names oldId name newId instead.
using TRenamer = std::function<void(TKind kind, const QString& oldId, const QString& newId)>;
void InstallRenamer(TRenamer renamer);
// After a stored machine or script was renamed; nothing when the id is the same. The
// installed renamer goes first, then every scoped one.
void Renamed(TKind kind, const QString& oldId, const QString& newId);

// Takes what names a deleted machine or script away from its users at once.
using TRemover = std::function<void(TKind kind, const QString& id)>;
void InstallRemover(TRemover remover);
// After a stored machine or script was deleted. The installed remover goes first, then
// every scoped one.
void Deleted(TKind kind, const QString& id);

// While it lives, its renamer is told of every rename, and its remover (when it has one) of
// every deletion, as well: a window that edits or holds copies of users keeps them in step
// with the stored ones.
class TUsersScope {
public:
  explicit TUsersScope(TRenamer renamer, TRemover remover = {});
  ~TUsersScope();
  TUsersScope(const TUsersScope&) = delete;
  TUsersScope& operator=(const TUsersScope&) = delete;

private:
  friend void Renamed(TKind, const QString&, const QString&);
  friend void Deleted(TKind, const QString&);
  TRenamer renamer_;
  TRemover remover_;
};
} // namespace StoredUsers
