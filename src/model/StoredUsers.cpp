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

std::vector<const StoredUsers::TRenamer*>& ScopedRenamers() {
  static std::vector<const StoredUsers::TRenamer*> renamers;
  return renamers;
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
  const std::vector<const TRenamer*> scoped = ScopedRenamers(); // a renamer may end a scope
  for (const TRenamer* renamer : scoped)
    if (std::ranges::find(ScopedRenamers(), renamer) != ScopedRenamers().end()) (*renamer)(kind, oldId, newId);
}

void InstallRemover(TRemover remover) { InstalledUsersRemover() = std::move(remover); }

void Deleted(TKind kind, const QString& id) {
  if (const TRemover& remover = InstalledUsersRemover()) remover(kind, id);
}

TRenamerScope::TRenamerScope(TRenamer renamer) : renamer_(std::move(renamer)) { ScopedRenamers().push_back(&renamer_); }

TRenamerScope::~TRenamerScope() { std::erase(ScopedRenamers(), &renamer_); }
} // namespace StoredUsers
