/*
 * Keeps one list of class names, built on first use, and answers whether a given name is on it.
 */
#include "crs3000/Crs3000UnbuiltClasses.h"

namespace Crs3000UnbuiltClasses {
const QStringList& Names() {
  static const QStringList names{
      // Programs.
      // Reports.
  };
  return names;
}

bool Contains(const QString& className) { return Names().contains(className); }
} // namespace Crs3000UnbuiltClasses
