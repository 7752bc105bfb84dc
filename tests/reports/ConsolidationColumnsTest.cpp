// Which columns a consolidation sums, report by report: amounts, counts, hours, weights and
// stocks are summed; the numbers that name a thing (a memory, a PLU, an employee, a job, a
// weekday) and a group's percent are shown as the polls hold them, as are the texts. The
// columns are written here by hand from the reports' tables; each report's consolidation
// of two polls holding 1 in every number shows which it summed (2) and which not (1). Its
// preview, whose header holds the ranges, stays on the paper.
#include "ReportFormFixture.h"

#include "crs3000/tEcrRptCrs3000.h"
#include "platform/engine/TQuery.h"
#include "reports/ConsolidationRanges.h"
#include "reports/PollConsolidation.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"
#include "store/streaming/StreamRegistry.h"

#include <QScopeGuard>

#include <algorithm>

namespace {
// "name Count" and "name Total" of each totaliser.
QStringList Both(const QStringList& names) {
  QStringList columns;
  for (const QString& name : names) columns << name + QStringLiteral(" Count") << name + QStringLiteral(" Total");
  return columns;
}
QStringList Suffixed(const QStringList& names, const char* suffix) {
  QStringList columns;
  for (const QString& name : names) columns << name + QLatin1String(suffix);
  return columns;
}
QStringList Counts(const QStringList& names) { return Suffixed(names, " Count"); }
QStringList Totals(const QStringList& names) { return Suffixed(names, " Total"); }
// The pattern's "%1" numbered first..last, digits wide: Numbered("Charge %1", 1, 10, 2).
QStringList Numbered(const char* pattern, int first, int last, int digits = 1) {
  QStringList names;
  for (int n = first; n <= last; ++n) names << QString::fromLatin1(pattern).arg(n, digits, 10, QLatin1Char('0'));
  return names;
}

// The totalisers of a cashier's or a day/shift's record.
QStringList CashierTotals() {
  return Both(QStringList{"Item Sales", "PLU Item", "Coupon", "Discount", "Subtotal Percent", "Guest Check Sold",
                          "Promotion", "Refund", "Error Correct", "Void", "Cancel", "Transaction Void", "Negative Sales",
                          "Waste", "Received Account", "Paid Out", "Cash Drawer", "Check Drawer", "Charge Drawer",
                          "Guest Check Redeem"} +
              Numbered("Major Group %1", 1, 20, 2) +
              QStringList{"Major Group", "Service", "Transfer In", "Transfer Out", "Paid Check", "Open Checks",
                          "Take Out Sales", "Gross Charge Tips", "Cash Tips", "Charge Tips PO"} +
              Numbered("Charge %1", 1, 10, 2) + QStringList{"Cash Deposit", "Deposit Unused"}) +
         Totals(QStringList{"Net Sales", "Tax", "Gross Sales", "Cash Over Short", "Check Over Short"} +
                Numbered("Foreign Currency %1", 1, 5) +
                QStringList{"Estimated Tips", "CC Tips Fee", "Net Charge Tips", "All Tips", "Round Account", "GC Change"}) +
         Counts({"No Sale", "Customers", "Number of Guests", "Guests", "Number of Guest", "Begin Check", "Daily Edit",
                 "Weekly Edit", "Period Edit"}) +
         QStringList{"Cash Drawer Declare", "Check Drawer Declare"};
}

QStringList SalesSection() {
  return Both(QStringList{"Item Sales", "Net Coupon"} + Numbered("AItmDisc%1", 1, 10, 2) +
              QStringList{"PLU Item", "Ven Coupon"} + Numbered("BItmDisc%1", 1, 10, 2) + Numbered("St Disc%1", 1, 5) +
              Numbered("St Add On %1", 1, 5) + Numbered("GC Sold %1", 1, 3) + QStringList{"Promo Item", "PrmoItmSale"}) +
         Totals(QStringList{"Adjust PLU", "Net Sales"} + Numbered("Tax %1", 1, 4) +
                QStringList{"Gross Sales", "Ystrday Gr", "GS Grand"});
}

QStringList ReceiptsSection() {
  return Both(Numbered("Cash %1", 1, 5) + Numbered("Check %1", 1, 5) + Numbered("Charge %1", 1, 10, 2) +
              Numbered("Recd Acct %1", 1, 5) + Numbered("Paid Out %1", 1, 8) +
              QStringList{"CA In Dwr", "Chk In Dwr", "Chg In Dwr", "A GC Redeem", "B GC Redeem"} +
              Numbered("Frgn Curr %1", 1, 5)) +
         Totals({"Gross Sales", "CA Dec", "CA Ovr Shrt", "Chk Dec", "Chk Ovr Shrt"});
}

QStringList MemoSection() {
  return Both({"Number", "Guests", "No Tax Sls", "Eat In Sls", "TakeOut Sls", "Track1 Sls", "Track2 Sls", "Track 1 ST",
               "Track 1 RE", "Track 2 ST", "Track 2 RE", "Waste", "Cpn Trans"}) +
         Totals(QStringList{"NonTax Sls"} + Numbered("Sales Tax %1", 1, 4)) +
         Counts({"Customers", "No Sale", "Tr1 AvgTime", "Tr2 AvgTime", "Pr Change"});
}

QStringList SysBalSection() {
  return Both({"Coupon", "Discount", "Refund", "Error Cor", "Void", "Cancel", "Trans Void", "PLU", "Negative Tax",
               "Neg Sales", "Training Gr"}) +
         Totals({"Gross Sales", "Daily Gross", "YesterdayGr", "NonReset Gr"});
}

QStringList TblSrvcSection() {
  return Both({"Service", "Transfer In", "Transfer Out", "Paid Check", "Gr Chg Tips", "Cash Tips", "ChgTips PO",
               "Cash Dep", "Dep Unused", "Debit Card"}) +
         Totals({"Est Tips", "CC Tips Fee", "NetChg Tips", "All Tips", "Round Acc", "GC Change"}) +
         Counts({"Guest", "Begin Check", "Avg Time", "Daily Edit", "Weekly Edit", "Period Edit"});
}

QStringList ProjectionPeriods() {
  QStringList columns;
  for (int period = 1; period <= 48; ++period)
    for (int week = 1; week <= 4; ++week)
      columns << QStringLiteral("Period %1 Week %2").arg(period, 2, 10, QLatin1Char('0')).arg(week);
  return columns;
}

// A report the refusal lets through, with its table's columns after "Poll Id": those a
// consolidation shows as the polls hold them, and those it sums.
struct ReportColumns {
  const char* reportClass;
  QStringList standing;
  QStringList summed;
  bool percentMode = false; // the major group's "Drommet" switch, which adds "Percent"
};

const QStringList kGroup{"Memory Number", "Name"};
const QStringList kGroupSums{"Total", "Count", "Weight"};
const QStringList kPeriodSums{"Customer", "Total"};
const QStringList kTimeKeeping{"Employee No", "Job Code", "Sequence", "Name", "Job Name"};
const QStringList kTimeKeepingSums{"Tips", "Regular Hrs", "Over Time Hrs"};
const QStringList kProjection{"Day", "Memory Number", "Name"};

QList<ReportColumns> Reports() {
  const QStringList cashier = CashierTotals();
  const QStringList debit = cashier + Both({"Debit Card"});
  return {
      {"tEcrRptCrs3000Cashier", {"Memory Number", "Name"}, cashier},
      {"tEcrRptCrs3000Cshr303", {"Memory Number", "Name"}, debit},
      {"tEcrRptCrs3000DayShift", {"Day Shift Id", "Name"}, cashier},
      {"tEcrRptCrs3000DayShift303", {"Day Shift Id", "Name"}, debit},
      {"tEcrRptCrs3000Coupon", {"Memory Number", "Name"}, {"Count", "Total"}},
      {"tEcrRptCrs3000PLU", {"Memory Number", "PluCode", "Name"},
       {"Total", "Count", "Promotion", "Waste", "Weight", "Promotion Weight", "Waste Weight"}},
      {"tEcrRptCrs3000MajorGroup", kGroup, kGroupSums},
      {"tEcrRptCrs3000MajorGroup", kGroup + QStringList{"Percent"}, kGroupSums, true},
      {"tEcrRptCrs3000SubGroup", kGroup, kGroupSums},
      {"tEcrRptCrs3000SpcItmStk", {"Memory Number", "PLU Number", "Descriptor"}, {"Stock"}},
      {"tEcrRptCrs3000TimePeriod", {"Memory Number"}, kPeriodSums},
      {"tEcrRptCrs3000TpEatIn", {"Memory Number"}, kPeriodSums},
      {"tEcrRptCrs3000TpTakeOut", {"Memory Number"}, kPeriodSums},
      {"tEcrRptCrs3000TpTrack1", {"Memory Number"}, kPeriodSums},
      {"tEcrRptCrs3000TpTrack2", {"Memory Number"}, kPeriodSums},
      {"tEcrRptCrs3000TpGrp", {"Memory Number"}, Both(Numbered("Group %1", 1, 20, 2) + QStringList{"All Groups"})},
      {"tEcrRptCrs3000SalesLabor", {"Memory Number"}, {"Customers", "Total", "Labor Hours", "Labor Cost"}},
      {"tEcrRptCrs3000TimeKeeping", kTimeKeeping, kTimeKeepingSums},
      {"tEcrRptCrs3000TimeKeepingZ2", kTimeKeeping, kTimeKeepingSums},
      {"tEcrRptCrs3000TimeKeepingZ3", kTimeKeeping, kTimeKeepingSums},
      {"tEcrRptCrs3000ProductProjection", kProjection, ProjectionPeriods()},
      {"tEcrRptCrs3000PrdPrjSun", kProjection, ProjectionPeriods()},
      {"tEcrRptCrs3000PrdPrjMon", kProjection, ProjectionPeriods()},
      {"tEcrRptCrs3000PrdPrjTue", kProjection, ProjectionPeriods()},
      {"tEcrRptCrs3000PrdPrjWed", kProjection, ProjectionPeriods()},
      {"tEcrRptCrs3000PrdPrjThu", kProjection, ProjectionPeriods()},
      {"tEcrRptCrs3000PrdPrjFri", kProjection, ProjectionPeriods()},
      {"tEcrRptCrs3000PrdPrjSat", kProjection, ProjectionPeriods()},
      {"tEcrRptCrs3000Sales", {}, SalesSection()},
      {"tEcrRptCrs3000Sales224", {}, SalesSection()},
      {"tEcrRptCrs3000Sales303", {}, SalesSection()},
      {"tEcrRptCrs3000Receipts", {}, ReceiptsSection()},
      {"tEcrRptCrs3000Rcpts224", {}, ReceiptsSection()},
      {"tEcrRptCrs3000Rcpts303", {}, ReceiptsSection()},
      {"tEcrRptCrs3000Memo", {}, MemoSection()},
      {"tEcrRptCrs3000Memo224", {}, MemoSection()},
      {"tEcrRptCrs3000Memo303", {}, MemoSection()},
      {"tEcrRptCrs3000SysBal", {}, SysBalSection()},
      {"tEcrRptCrs3000SysBal224", {}, SysBalSection()},
      {"tEcrRptCrs3000SysBal303", {}, SysBalSection()},
      {"tEcrRptCrs3000TblSrvc", {}, TblSrvcSection()},
      {"tEcrRptCrs3000TblSrvc224", {}, TblSrvcSection()},
      {"tEcrRptCrs3000TblSrvc303", {}, TblSrvcSection()},
  };
}

// The names sorted, a line each.
std::string Sorted(QStringList names) {
  names.sort();
  return names.join(u'\n').toStdString();
}

void SetPercentMode(bool on) { OpenSettingsFile(QStringLiteral("Drommet"))->WriteBoolean(QStringLiteral("Value"), on); }

class ConsolidationColumns : public ReportFormFixture {
protected:
  static ConsolidationRanges Ranges() {
    ConsolidationRanges r;
    r.startDate = r.endDate = QDate(2026, 3, 4);
    r.firstStore = r.firstMachine = 1;
    r.lastStore = r.lastMachine = 99;
    return r;
  }

  // Two polls of the report whose one row holds 1 in every number and "A" in every text,
  // consolidated: the consolidated row's columns after "Poll Id", as the consolidation
  // left them: summed (2) or not (1, or the text "A"); anything else is written as it is.
  // The elements of its preview that leave the paper's printable area go to `outside`.
  std::pair<std::string, std::string> Consolidated(tEcrRpt& rpt, QStringList& outside) {
    QVariantMap row;
    for (const TFieldDef& field : rpt.DescribeTable()->fields.mid(1))
      row.insert(field.name, field.type == TFieldType::Alpha ? QVariant(QStringLiteral("A")) : QVariant(1));
    const qint32 first = Store(rpt, {row});
    const qint32 second = Store(rpt, {row});
    const auto gone = qScopeGuard([&] {
      TQuery(rpt.GetDataBaseName()).Exec(QStringLiteral("DELETE FROM \"AllPolls\" WHERE \"Poll Id\" IN (?, ?)"), {first, second});
    });
    QStringList standing, summed;
    PollConsolidation run(rpt, QStringLiteral("tEcrCrs3000"), rpt.GetRptName());
    const auto outcome = run.Run(Ranges(), [&](qint32 poll) {
      TQuery query(rpt.GetDataBaseName());
      query.Exec(QStringLiteral("SELECT * FROM \"%1\" WHERE \"Poll Id\" = ?").arg(rpt.GetTableName()), {poll});
      if (!query.Next()) return;
      for (int column = 1; column < query.ColumnCount(); ++column) {
        const QString name = query.ColumnName(column);
        const QString value = query.Value(column).toString();
        if (value == QLatin1String("1") || value == QLatin1String("A")) standing << name;
        else if (value == QLatin1String("2")) summed << name;
        else standing << name + QStringLiteral(" = ") + value;
      }
      const std::optional<RptPageModel> model = Generate(rpt, poll, false);
      if (!model) return;
      for (const RptPage& page : model->pages)
        for (const RptItem& item : page.items)
          if (!model->setup.PrintableMm().contains(item.rectMm)) outside << item.element;
    });
    EXPECT_EQ(outcome, PollConsolidation::Outcome::Done) << run.DifferenceText().toStdString();
    return {Sorted(standing), Sorted(summed)};
  }
};
} // namespace

TEST_F(ConsolidationColumns, EveryReportSumsItsQuantitiesAndShowsItsNamesAndRatesAsTheyStand) {
  const auto off = qScopeGuard([] { SetPercentMode(false); });
  for (const ReportColumns& report : Reports()) {
    const QString reportClass = QString::fromLatin1(report.reportClass);
    SCOPED_TRACE(report.reportClass + std::string(report.percentMode ? " in percent mode" : ""));
    SetPercentMode(report.percentMode);
    const TClass* cls = FindClass(reportClass);
    ASSERT_NE(cls, nullptr);
    EXPECT_FALSE(ConsolidationRefusal::Refused(QStringLiteral("tEcrCrs3000"), reportClass));
    auto made = tEcrFnct::CreateByClass(*cls, &driver);
    auto& rpt = dynamic_cast<tEcrRpt&>(*made);
    driver.Add(std::unique_ptr<tEcrRpt>(static_cast<tEcrRpt*>(made.release())));
    QStringList outside;
    const auto [standing, summed] = Consolidated(rpt, outside);
    EXPECT_EQ(standing, Sorted(report.standing));
    EXPECT_EQ(summed, Sorted(report.summed));
    EXPECT_EQ(outside.join(u' ').toStdString(), "") << "the preview's elements off the paper";
  }
}

// Every CRS 3000 report whose polls may be consolidated stands in the table above; the
// others are refused. The base of the decoders and the common parent of the open order
// tracks are no reports a register is asked for.
TEST(ConsolidatedReports, EveryReportTheRefusalLetsThroughIsInTheTable) {
  QStringList listed{"tEcrRptCrs3000", "tEcrRptCrs3000Lane12"};
  for (const ReportColumns& report : Reports()) listed << QString::fromLatin1(report.reportClass);
  QStringList missing;
  for (const TClass* cls : TClass::AllClasses()) {
    if (cls->IsAbstract() || !cls->InheritsFrom(tEcrRptCrs3000::StaticClass())) continue;
    if (ConsolidationRefusal::Refused(QStringLiteral("tEcrCrs3000"), cls->ClassName())) continue;
    if (!listed.contains(cls->ClassName())) missing << cls->ClassName();
  }
  EXPECT_EQ(missing.join(u' ').toStdString(), "");
}
