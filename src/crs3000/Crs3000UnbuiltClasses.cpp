#include "crs3000/Crs3000UnbuiltClasses.h"

namespace Crs3000UnbuiltClasses {
const QStringList& Names() {
  static const QStringList names{
      // Programs.
       "tEcrPrgCrs3000AuthLvls",
       "tEcrPrgCrs3000AuthLvls304",
       "tEcrPrgCrs3000Coupon",
       "tEcrPrgCrs3000Coupon224",
       "tEcrPrgCrs3000Groups",
       "tEcrPrgCrs3000JobCodes",
       "tEcrPrgCrs3000JobCodes304",
       "tEcrPrgCrs3000Kbrd",
       "tEcrPrgCrs3000MajGrp",
       "tEcrPrgCrs3000PayRates",
       "tEcrPrgCrs3000PayRates304",
       "tEcrPrgCrs3000Recipes",
       "tEcrPrgCrs3000SubGrp",
       "tEcrPrgCrs3000TaFls",
       "tEcrPrgCrs3000TaFls304",
      // Reports.
  };
  return names;
}

bool Contains(const QString& className) { return Names().contains(className); }
} // namespace Crs3000UnbuiltClasses
