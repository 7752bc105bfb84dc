#include "comm/session/TapiDevicesInUse.h"

#include <QStringList>

namespace {
QStringList& Names() {
  static QStringList names;
  return names;
}
} // namespace

namespace TapiDevicesInUse {
bool Contains(const QString& name) { return Names().contains(name, Qt::CaseInsensitive); }

bool Add(const QString& name) {
  if (Contains(name)) return false;
  Names().append(name);
  return true;
}

void Remove(const QString& name) {
  Names().removeIf([&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
}
} // namespace TapiDevicesInUse
