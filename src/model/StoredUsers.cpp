/*
 * Holds the installed finder, renamer and remover as function-local statics, and each living
 * TUsersScope in a TLiveScopes list. Installing again replaces the earlier callback. Renamed and
 * Deleted call the installed callback first, then each registered scope's.
 */
#include "model/StoredUsers.h"

#include "platform/sys/LiveScopes.h"

namespace {
StoredUsers::TFinder& InstalledUsersFinder() {
  static StoredUsers::TFinder finder;
  return finder;
}

StoredUsers::TRenamer& InstalledUsersRenamer() {
  static StoredUsers::TRenamer renamer;
  return renamer;
}

StoredUsers::TRemover& InstalledUsersRemover() {
  static StoredUsers::TRemover remover;
  return remover;
}

TLiveScopes<StoredUsers::TUsersScope>& UsersScopes() {
  static TLiveScopes<StoredUsers::TUsersScope> scopes;
  return scopes;
}
} // namespace

namespace StoredUsers {
void Install(TFinder finder) { InstalledUsersFinder() = std::move(finder); }

QStringList Of(TKind kind, const QString& id) {
  const TFinder& finder = InstalledUsersFinder();
  return finder ? finder(kind, id) : QStringList();
}

void InstallRenamer(TRenamer renamer) { InstalledUsersRenamer() = std::move(renamer); }

void Renamed(TKind kind, const QString& oldId, const QString& newId) {
  if (oldId == newId) return;
  if (const TRenamer& renamer = InstalledUsersRenamer()) renamer(kind, oldId, newId);
  UsersScopes().ForEach([&](const TUsersScope& scope) { scope.renamer_(kind, oldId, newId); });
}

void InstallRemover(TRemover remover) { InstalledUsersRemover() = std::move(remover); }

void Deleted(TKind kind, const QString& id) {
  if (const TRemover& remover = InstalledUsersRemover()) remover(kind, id);
  UsersScopes().ForEach([&](const TUsersScope& scope) {
    // A scope's remover is optional (it defaults to empty), so it is checked before the call.
    if (scope.remover_) scope.remover_(kind, id);
  });
}

// The scope registers itself here and unregisters in its destructor, so only scopes alive at the
// moment of a rename or deletion are told of it.
TUsersScope::TUsersScope(TRenamer renamer, TRemover remover) : renamer_(std::move(renamer)), remover_(std::move(remover)) {
  UsersScopes().Add(this);
}

TUsersScope::~TUsersScope() { UsersScopes().Remove(this); }
} // namespace StoredUsers
