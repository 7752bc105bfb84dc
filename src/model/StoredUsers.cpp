#include "model/StoredUsers.h"

#include <algorithm>
#include <vector>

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

std::vector<const StoredUsers::TUsersScope*>& UsersScopes() {
  static std::vector<const StoredUsers::TUsersScope*> scopes;
  return scopes;
}

// Each scope living now, as long as it still lives: a scope's hook may end another scope.
void ForEachScope(const std::function<void(const StoredUsers::TUsersScope&)>& tell) {
  const std::vector<const StoredUsers::TUsersScope*> scopes = UsersScopes();
  for (const StoredUsers::TUsersScope* scope : scopes)
    if (std::ranges::find(UsersScopes(), scope) != UsersScopes().end()) tell(*scope);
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
  ForEachScope([&](const TUsersScope& scope) { scope.renamer_(kind, oldId, newId); });
}

void InstallRemover(TRemover remover) { InstalledUsersRemover() = std::move(remover); }

void Deleted(TKind kind, const QString& id) {
  if (const TRemover& remover = InstalledUsersRemover()) remover(kind, id);
  ForEachScope([&](const TUsersScope& scope) {
    if (scope.remover_) scope.remover_(kind, id);
  });
}

TUsersScope::TUsersScope(TRenamer renamer, TRemover remover) : renamer_(std::move(renamer)), remover_(std::move(remover)) {
  UsersScopes().push_back(this);
}

TUsersScope::~TUsersScope() { std::erase(UsersScopes(), this); }
} // namespace StoredUsers
