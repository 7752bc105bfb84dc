#include "crs3000/Crs3000UnbuiltClasses.h"

namespace Crs3000UnbuiltClasses {
const QStringList& Names() {
  static const QStringList names{
      // Programs.
       "tEcrPrgCrs3000Groups",
       "tEcrPrgCrs3000Kbrd",
       "tEcrPrgCrs3000MajGrp",
       "tEcrPrgCrs3000SubGrp",
      // Reports.
  };
  return names;
}

bool Contains(const QString& className) { return Names().contains(className); }
} // namespace Crs3000UnbuiltClasses
