#include "model/StoredUsers.h"

namespace {
StoredUsers::TFinder& InstalledUsersFinder() {
  static StoredUsers::TFinder finder;
  return finder;
}
} // namespace

namespace StoredUsers {
void Install(TFinder finder) { InstalledUsersFinder() = std::move(finder); }

QStringList Of(TKind kind, const QString& id) {
  const TFinder& finder = InstalledUsersFinder();
  return finder ? finder(kind, id) : QStringList();
}
} // namespace StoredUsers
