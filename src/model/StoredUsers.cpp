#include "model/StoredUsers.h"

namespace {
StoredUsers::TFinder& InstalledUsersFinder() {
  static StoredUsers::TFinder finder;
  return finder;
}

StoredUsers::TRenamer& InstalledUsersRenamer() {
  static StoredUsers::TRenamer renamer;
  return renamer;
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
  const TRenamer& renamer = InstalledUsersRenamer();
  if (renamer && oldId != newId) renamer(kind, oldId, newId);
}
} // namespace StoredUsers
