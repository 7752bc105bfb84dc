/*
 * Builds the coupon form. It shows five columns per coupon row, with a per-row average computed
 * from Total over Count, and a summary of the count and amount sums. Under ZeroSkip, the detail
 * hook hides rows whose count and total are both null or zero. The same hook records in
 * linePrinted_ whether any row printed. The summary prints only if one did, and the report hook
 * clears the flag before each generation.
 */
#include "reports/TQrEcrRptCrs3000Cpn.h"

#include "model/ZeroSkip.h"
#include "reports/RptColumns.h"
#include "reports/engine/RptReportRegistry.h"

namespace {
const RptReportRegistration kRegistration(QStringLiteral("TQrEcrRptCrs3000Cpn"),
                                          [] { return std::make_unique<TQrEcrRptCrs3000Cpn>(); });

const QString kMoney = QStringLiteral("$###,###,###.00");
constexpr double kHeight = 16;

// Wide enough for the largest figures of a coupon and the sums of a register's coupons
// ("-$1,999,999,999.98", "-1999999998").
const RptColumn kColumns[] = {{"Memory Number", 16, 130, RptAlign::Left}, {"Descriptor", 152, 130, RptAlign::Left},
                           {"Count", 288, 100, RptAlign::Right},        {"Amount", 394, 140, RptAlign::Right},
                           {"Average", 540, 130, RptAlign::Right}};
// Delegates to RptColumn::At with the shared line height.
QRectF At(int column, double top = 0) { return kColumns[column].At(top, kHeight); }

// A null value counts as absent, just as zero does.
bool PresentNotZero(const RptValue& value) { return !value.IsNull() && value.ToDouble() != 0; }
} // namespace

TQrEcrRptCrs3000Cpn::TQrEcrRptCrs3000Cpn() : TQrEcrRpt3000(QStringLiteral("TQrEcrRptCrs3000Cpn")) {
  SetTitle(QStringLiteral("Coupon"));
  RptFont bold;
  bold.bold = true;
  // Each header label is named by its caption text.
  for (int i = 0; i < 5; ++i)
    ColumnHeaderBand1()
        .AddLabel(QString::fromLatin1(kColumns[i].caption), At(i, 20), QString::fromLatin1(kColumns[i].caption))
        .SetFont(bold)
        .SetAlign(kColumns[i].align);
  RptBand& line = DetailBand1();
  line.SetHeightPx(18);
  line.AddDataText(QStringLiteral("MemoryNumber"), At(0), QString(), QStringLiteral("Memory Number"));
  line.AddDataText(QStringLiteral("Name"), At(1), QString(), QStringLiteral("Name"));
  line.AddDataText(QStringLiteral("Count"), At(2), QString(), QStringLiteral("Count")).SetAlign(RptAlign::Right);
  line.AddDataText(QStringLiteral("Total"), At(3), QString(), QStringLiteral("Total"), kMoney).SetAlign(RptAlign::Right);
  line.AddComputed(
          QStringLiteral("Average"), At(4),
          [this] {
            const RptValue count = Master()->Field(QStringLiteral("Count"));
            // A zero count prints 0.00; otherwise, for example, a total of 10.00 over a count of 4
            // prints 2.50.
            if (count.ToDouble() == 0) return RptValue::Money(0);
            return RptValue::Money(Master()->Field(QStringLiteral("Total")).ToDouble() / count.ToDouble());
          },
          kMoney)
      .SetAlign(RptAlign::Right);
  line.OnBeforePrint([this](RptBand&, bool& print) {
    if (ZeroSkip)
      print = PresentNotZero(Master()->Field(QStringLiteral("Count"))) || PresentNotZero(Master()->Field(QStringLiteral("Total")));
    // The flag stays true once any row has printed in this generation.
    linePrinted_ = linePrinted_ || print;
  });
  AddFieldSum(QStringLiteral("CountSum"), QStringLiteral("Count"));
  AddFieldSum(QStringLiteral("TotalSum"), QStringLiteral("Total"));
  RptBand& totals = AddBand(RptBandKind::Summary, QStringLiteral("SummaryBand1"), 24);
  totals.AddLabel(QStringLiteral("TotalCaption"), At(1, 4), QStringLiteral("Total:")).SetFont(bold);
  totals.AddComputed(QStringLiteral("CountTotal"), At(2, 4), [this] { return Sum(QStringLiteral("CountSum")); })
      .SetAlign(RptAlign::Right);
  totals.AddComputed(QStringLiteral("AmountTotal"), At(3, 4), [this] { return Sum(QStringLiteral("TotalSum")); }, kMoney)
      .SetAlign(RptAlign::Right);
  // When every row was skipped, the totals band is hidden as well.
  totals.OnBeforePrint([this](RptBand&, bool& print) { print = linePrinted_; });
  // Clears the flag per generation so an earlier run's printed rows do not show totals now.
  OnBeforePrint([this](RptReport&, bool&) { linePrinted_ = false; });
}
