#include "crs3000/Crs3000UnbuiltClasses.h"

namespace Crs3000UnbuiltClasses {
const QStringList& Names() {
  static const QStringList names{
      // Programs.
       "tEcrPrgCrs3000AgrmntMsg", "tEcrPrgCrs3000AprvlMsg", "tEcrPrgCrs3000AprvlMsg221",
       "tEcrPrgCrs3000AuthLvls", "tEcrPrgCrs3000AuthLvls304",
       "tEcrPrgCrs3000CondTables", "tEcrPrgCrs3000Coupon", "tEcrPrgCrs3000Coupon224", "tEcrPrgCrs3000CrdRdr",
       "tEcrPrgCrs3000CrdRdrV224", "tEcrPrgCrs3000Employee", "tEcrPrgCrs3000ErrMsg", "tEcrPrgCrs3000ErrMsg221",
       "tEcrPrgCrs3000JobCodes",
       "tEcrPrgCrs3000JobCodes304", "tEcrPrgCrs3000Kbrd", "tEcrPrgCrs3000LogoMsgs", "tEcrPrgCrs3000LogoMsgs221", "tEcrPrgCrs3000Macro",
       "tEcrPrgCrs3000Messages", "tEcrPrgCrs3000Messages221",
       "tEcrPrgCrs3000MnthDesc", "tEcrPrgCrs3000MnthDesc221",
       "tEcrPrgCrs3000PayRates",
       "tEcrPrgCrs3000PayRates304", "tEcrPrgCrs3000Polling", "tEcrPrgCrs3000PriceSchedule",
       "tEcrPrgCrs3000PriceTable",
       "tEcrPrgCrs3000PrntrTbl",
       "tEcrPrgCrs3000PrntrTbl221", "tEcrPrgCrs3000PrntrTbl303",
       "tEcrPrgCrs3000RS232Config", "tEcrPrgCrs3000RS232Config221", "tEcrPrgCrs3000RS232Config303",
       "tEcrPrgCrs3000RS232Config305", "tEcrPrgCrs3000Recipes", "tEcrPrgCrs3000RptDesc",
       "tEcrPrgCrs3000RptDesc221", "tEcrPrgCrs3000SysDesc",
       "tEcrPrgCrs3000SysDesc221",
       "tEcrPrgCrs3000TaFls",
       "tEcrPrgCrs3000TaFls304",
       "tEcrPrgCrs3000TaxDesc", "tEcrPrgCrs3000TaxDesc221", "tEcrPrgCrs3000TaxTable",
       "tEcrPrgCrs3000TimeRange",
       "tEcrPrgCrs3000XMode",
      // Reports.
  };
  return names;
}

bool Contains(const QString& className) { return Names().contains(className); }
} // namespace Crs3000UnbuiltClasses
