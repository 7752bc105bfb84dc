/*
 * Checks a consolidation's ranges and decides which reports are never consolidated. Faults gathers
 * one message for each invalid date or backwards range, and Refused matches the driver and report
 * class names without regard to case.
 */
#include "reports/ConsolidationRanges.h"

#include "reports/RptPollKinds.h"

QStringList ConsolidationRanges::Faults() const {
  QStringList faults;
  if (!startDate.isValid()) faults << QStringLiteral("Start Date is not a date");
  if (!endDate.isValid()) faults << QStringLiteral("End Date is not a date");
  // The order of the dates is compared only when both are valid, so an invalid date gives one
  // fault, not two.
  if (startDate.isValid() && endDate.isValid() && endDate < startDate) faults << QStringLiteral("End Date is before Start Date");
  if (lastStore < firstStore) faults << QStringLiteral("Last Store is below First Store");
  if (lastMachine < firstMachine) faults << QStringLiteral("Last Machine is below First Machine");
  return faults;
}

bool ConsolidationRefusal::Refused(const QString& driverClass, const QString& reportClass) {
  if (RptPollKinds::IsFinancialHead(reportClass)) return true;
  // The listed names and "OpnOrdTrk" refuse a report only under a driver class containing "CRS";
  // under any other driver, only a financial head report is refused.
  if (!driverClass.contains(QLatin1String("CRS"), Qt::CaseInsensitive)) return false;
  for (const char* listed : {"tEcrRptCrs3000Ej", "tEcrRptCrs3000Invt", "tEcrRptCrs3000ProductMix", "tEcrRptCrs3000ClkPnchs"})
    if (reportClass.compare(QLatin1String(listed), Qt::CaseInsensitive) == 0) return true;
  return reportClass.contains(QLatin1String("OpnOrdTrk"), Qt::CaseInsensitive);
}
