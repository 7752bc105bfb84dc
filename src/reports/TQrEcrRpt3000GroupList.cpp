/*
 * Builds the register's group list forms (major group and sub group) from one table of designs,
 * each registered under its own form class name. The column header and detail band are laid out
 * from a shared six-column table, where the average column is computed from the row rather than
 * read. The detail band's hook decides, under ZeroSkip, whether a row prints, and adds every row's
 * count and money units to countSum_ and totalUnits_. The report hook resets those sums at the
 * start of each generation. The summary band prints only when both sums are nonzero.
 */
#include "reports/TQrEcrRpt3000GroupList.h"

#include "model/ZeroSkip.h"
#include "reports/RptLineTests.h"
#include "reports/engine/RptReportRegistry.h"

namespace {
using Design = TQrEcrRpt3000GroupList::Design;
// The registrations below take these by index: entry 0 builds kMajor and entry 1 builds kSub, so
// reordering the table swaps the forms.
const Design kDesigns[] = {{"TQrEcrRptCrs3000MjrGrp", "Major Group", "Group Number", false},
                           {"TQrEcrRptCrs3000SubGrp", "Sub Group", "Number", true}};

const RptReportRegistration kMajor(QString::fromLatin1(kDesigns[0].formClass),
                                   [] { return std::make_unique<TQrEcrRpt3000GroupList>(kDesigns[0]); });
const RptReportRegistration kSub(QString::fromLatin1(kDesigns[1].formClass),
                                 [] { return std::make_unique<TQrEcrRpt3000GroupList>(kDesigns[1]); });

const QString kMoney = QStringLiteral("$###,###,###.00");
const QString kCount = QStringLiteral("Count");
const QString kTotal = QStringLiteral("Total");
constexpr double kHeight = 16;

struct Column {
  const char* caption;  // the first column's caption is the design's
  const char* field;    // "" for the average
  double left, width;
  RptAlign align;
};
// Wide enough for "Group Number" and for the sums of a whole register's groups at their
// largest (eleven-digit counts, "-$1,999,999,999.98", twelve-digit weights).
const Column kColumns[] = {{"", "Memory Number", 16, 112, RptAlign::Left},   {"Descriptor", "Name", 132, 128, RptAlign::Left},
                           {"Count", "Count", 262, 96, RptAlign::Right},       {"Amount", "Total", 362, 140, RptAlign::Right},
                           {"Average", "", 506, 110, RptAlign::Right},         {"Weight", "Weight", 620, 112, RptAlign::Right}};
// Column rectangle at the given top, one kHeight tall; for example, At(3, 4) gives {362, 4, 140,
// 16}.
QRectF At(int column, double top = 0) { return {kColumns[column].left, top, kColumns[column].width, kHeight}; }

// A zero count gives money 0 instead of a division by zero; for example, a total of 25.00 over a
// count of 4 gives 6.25.
RptValue Average(const RptValue& total, const RptValue& count) {
  return RptValue::Money(count.ToDouble() == 0 ? 0 : total.ToDouble() / count.ToDouble());
}
} // namespace

TQrEcrRpt3000GroupList::TQrEcrRpt3000GroupList(const Design& design) : TQrEcrRpt3000(QString::fromLatin1(design.formClass)) {
  SetTitle(QString::fromLatin1(design.title));
  RptFont bold;
  bold.bold = true;
  RptBand& header = ColumnHeaderBand1();
  header.SetFrame(RptFrameBottom);
  RptBand& line = DetailBand1();
  line.SetHeightPx(18);
  for (int i = 0; i < 6; ++i) {
    const Column& column = kColumns[i];
    // Column 0's caption comes from the design, so the table's empty caption for that column is
    // never shown.
    const QString caption = QString::fromLatin1(i == 0 ? design.numberCaption : column.caption);
    header.AddLabel(QStringLiteral("Caption%1").arg(i), At(i, 20), caption).SetFont(bold).SetAlign(column.align);
    const QString field = QString::fromLatin1(column.field);
    // Only the Average column has no field, so it is computed from the current master row's Total
    // and Count instead of bound to a field.
    if (field.isEmpty())
      line.AddComputed(QStringLiteral("Average"), At(i), [this] { return Average(Master()->Field(kTotal), Master()->Field(kCount)); }, kMoney)
          .SetAlign(column.align);
    else
      line.AddDataText(field, At(i), QString(), field, field == kTotal ? kMoney : QString()).SetAlign(column.align);
  }
  // The sums grow for every row, whether or not it prints, so a skipped row still counts toward
  // the summary's test.
  line.OnBeforePrint([this](RptBand&, bool& print) {
    // Without ZeroSkip, print keeps whatever value the engine passed in.
    if (ZeroSkip) print = RptAnyPresentNotZero(*Master(), {kCount, kTotal});
    countSum_ += Master()->Field(kCount).ToInteger();
    totalUnits_ += Master()->Field(kTotal).ToMoney().units;
  });
  // These named sums are read back through Sum() by the summary's computed values.
  AddFieldSum(QStringLiteral("CountSum"), kCount);
  AddFieldSum(QStringLiteral("TotalSum"), kTotal);
  RptBand& totals = AddBand(RptBandKind::Summary, QStringLiteral("SummaryBand1"), 24);
  totals.SetFrame(RptFrameTop);
  totals.AddComputed(QStringLiteral("CountTotal"), At(2, 4), [this] { return Sum(QStringLiteral("CountSum")); })
      .SetAlign(RptAlign::Right);
  totals.AddComputed(QStringLiteral("AmountTotal"), At(3, 4), [this] { return Sum(QStringLiteral("TotalSum")); }, kMoney)
      .SetAlign(RptAlign::Right);
  totals.AddComputed(
          QStringLiteral("AverageTotal"), At(4, 4),
          [this] { return Average(Sum(QStringLiteral("TotalSum")), Sum(QStringLiteral("CountSum"))); }, kMoney)
      .SetAlign(RptAlign::Right);
  // Only designs with sumsWeight get a weight sum and a weight total; the others leave that column
  // of the summary empty.
  if (design.sumsWeight) {
    AddFieldSum(QStringLiteral("WeightSum"), QStringLiteral("Weight"));
    totals.AddComputed(QStringLiteral("WeightTotal"), At(5, 4), [this] { return Sum(QStringLiteral("WeightSum")); })
        .SetAlign(RptAlign::Right);
  }
  // Both sums must be nonzero; for example, a count of 3 with a total of 0.00 hides the whole
  // summary.
  totals.OnBeforePrint([this](RptBand&, bool& print) { print = countSum_ != 0 && totalUnits_ != 0; });
  // Resetting here keeps one generation's sums from carrying into the next.
  OnBeforePrint([this](RptReport&, bool&) { countSum_ = 0, totalUnits_ = 0; });
}
