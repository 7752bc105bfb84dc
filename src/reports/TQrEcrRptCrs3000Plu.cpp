/*
 * Builds the landscape PLU report, with one detail line per PLU whose columns come from kColumns,
 * plus a computed average, a percent of the grand total, and a summary band of column sums. The
 * report-level hook runs first: it resets the running sums and walks every row, adding the
 * positive totals into grandTotal_. Each detail hook then sets its line's percent against that
 * grand total and adds the line to countSum_ and totalSum_. Those two sums decide whether the
 * summary band prints, so the report hook must run before any detail hook.
 */
#include "reports/TQrEcrRptCrs3000Plu.h"

#include "model/ZeroSkip.h"
#include "reports/engine/RptFigureText.h"
#include "reports/engine/RptLocale.h"
#include "reports/engine/RptReportRegistry.h"

namespace {
const RptReportRegistration kRegistration(QStringLiteral("TQrEcrRptCrs3000Plu"),
                                          [] { return std::make_unique<TQrEcrRptCrs3000Plu>(); });

const QString kMoney = QStringLiteral("$###,###,###.00");
constexpr double kHeight = 16;

// The columns across the landscape page; a line's value sits under its caption. The figures
// print a point smaller, so that the largest a PLU holds and the sums of a hundred polls of
// them, which a consolidation prints on one line, fit ("-$99,999,999,999.99", twelve-digit
// counts and weights).
struct Column {
  const char* caption;
  const char* field;  // nullptr: worked out, not read
  double left, width;
  RptAlign align;
  const char* mask;
};
// These indexes follow the row order of kColumns, and the loops run from 0 through kWeight
// inclusive.
enum { kPlu, kSeq, kName, kCount, kAmount, kAverage, kPercent, kPromo, kWaste, kWeight };
const Column kColumns[] = {
    {"PLU #", "PluCode", 8, 98, RptAlign::Left, ""},
    {"Seq. #", "Memory Number", 108, 52, RptAlign::Left, ""},
    {"Descriptor", "Name", 164, 102, RptAlign::Left, ""},
    {"Count", "Count", 268, 90, RptAlign::Right, ""},
    {"Amount", "Total", 360, 128, RptAlign::Right, "$###,###,###.00"},
    {"Average", nullptr, 490, 111, RptAlign::Right, "$###,###,###.00"},
    {"Percentage", nullptr, 603, 90, RptAlign::Right, ""},
    {"Promo", "Promotion", 695, 84, RptAlign::Right, ""},
    {"Waste", "Waste", 781, 84, RptAlign::Right, ""},
    {"Weight", "Weight", 867, 100, RptAlign::Right, ""},
};
const RptFont kFigures{QStringLiteral("Sans Serif"), 9, false, false};
QRectF At(int column, double top = 0) { return {kColumns[column].left, top, kColumns[column].width, kHeight}; }

// A null value counts as absent, the same as zero.
bool PresentNotZero(const RptValue& value) { return !value.IsNull() && value.ToDouble() != 0; }

// A zero count gives 0.00 rather than a division by zero; a total of 25.00 over a count of 4 gives
// 6.25.
RptValue Average(const RptValue& total, const RptValue& count) {
  if (count.ToDouble() == 0) return RptValue::Money(0);
  return RptValue::Money(total.ToDouble() / count.ToDouble());
}
} // namespace

TQrEcrRptCrs3000Plu::TQrEcrRptCrs3000Plu() : TQrEcrRpt3000(QStringLiteral("TQrEcrRptCrs3000Plu")) {
  SetTitle(QStringLiteral("PLU"));
  PageSetup() = RptPageSetup::LetterLandscape().WithMargins(10, 10, 10, 10);
  RptFont bold;
  bold.bold = true;
  RptBand& captions = ColumnHeaderBand1();
  captions.SetFrame(RptFrameBottom);
  for (int i = 0; i <= kWeight; ++i)
    captions.AddLabel(QString::fromLatin1(kColumns[i].caption), At(i, 22), QString::fromLatin1(kColumns[i].caption))
        .SetFont(bold)
        .SetAlign(kColumns[i].align);

  RptBand& line = DetailBand1();
  line.SetHeightPx(18);
  for (int i = 0; i <= kWeight; ++i)
    if (kColumns[i].field)
      line.AddDataText(QString::fromLatin1(kColumns[i].field).remove(u' '), At(i), QString(),
                       QString::fromLatin1(kColumns[i].field), QString::fromLatin1(kColumns[i].mask))
          .SetAlign(kColumns[i].align)
          .SetFont(i >= kCount ? kFigures : RptFont());
  line.AddComputed(
          QStringLiteral("Average"), At(kAverage),
          [this] { return Average(Master()->Field(QStringLiteral("Total")), Master()->Field(QStringLiteral("Count"))); },
          kMoney)
      .SetAlign(RptAlign::Right)
      .SetFont(kFigures);
  // The label starts blank, and DetailBand1BeforePrint sets its caption for each row.
  line.AddLabel(QStringLiteral("lblPrcnt"), At(kPercent), QString()).SetAlign(RptAlign::Right).SetFont(kFigures);
  line.OnBeforePrint([this](RptBand& band, bool& printBand) { DetailBand1BeforePrint(band, printBand); });

  const struct {
    const char* name;
    const char* field;
    int column;
  } sums[] = {{"CountSum", "Count", kCount},        {"TotalSum", "Total", kAmount}, {"PromoSum", "Promotion", kPromo},
              {"WasteSum", "Waste", kWaste},        {"WeightSum", "Weight", kWeight}};
  RptBand& totals = AddBand(RptBandKind::Summary, QStringLiteral("SummaryBand1"), 26);
  for (const auto& sum : sums) {
    const QString name = QString::fromLatin1(sum.name);
    // AddFieldSum registers a running sum under this name, and the computed element reads it back
    // through Sum(name).
    AddFieldSum(name, QString::fromLatin1(sum.field));
    totals.AddComputed(name, At(sum.column, 4), [this, name] { return Sum(name); }, QString::fromLatin1(kColumns[sum.column].mask))
        .SetAlign(RptAlign::Right)
        .SetFrame(RptFrameTop)
        .SetFont(kFigures);
  }
  totals.AddComputed(
          QStringLiteral("AverageSum"), At(kAverage, 4),
          [this] { return Average(Sum(QStringLiteral("TotalSum")), Sum(QStringLiteral("CountSum"))); }, kMoney)
      .SetAlign(RptAlign::Right)
      .SetFrame(RptFrameTop)
      .SetFont(kFigures);
  // The summary prints only when both the counted total and the amount are nonzero.
  totals.OnBeforePrint([this](RptBand&, bool& printBand) { printBand = countSum_ != 0 && totalSum_ != 0; });
  OnBeforePrint([this](RptReport&, bool&) { QrEcrRptCrs3000PluBeforePrint(); });
}

void TQrEcrRptCrs3000Plu::QrEcrRptCrs3000PluBeforePrint() {
  countSum_ = 0;
  totalSum_ = 0;
  grandTotal_ = 0;
  RptRowSource& rows = *Master();
  // Every row is read once to find the base for the percent column, before any line prints.
  for (rows.Rewind(); !rows.AtEnd(); rows.Next()) {
    const int64_t total = rows.Field(QStringLiteral("Total")).ToMoney().units;
    // Only positive totals enter the base; with totals of 30, 70 and -10 the base is 100, and the
    // 30 line gets a 30 share.
    if (total > 0) grandTotal_ += total;
  }
}

void TQrEcrRptCrs3000Plu::DetailBand1BeforePrint(RptBand& band, bool& printBand) {
  const RptRowSource& row = *Master();
  const RptValue total = row.Field(QStringLiteral("Total"));
  if (ZeroSkip)
    printBand = PresentNotZero(row.Field(QStringLiteral("Count"))) || PresentNotZero(row.Field(QStringLiteral("Waste"))) ||
                PresentNotZero(total);
  band.FindElement(QStringLiteral("lblPrcnt"))
      ->SetCaption(RptFigureText::SharePercent(total.ToDouble(), RptMoney{grandTotal_}.ToDouble(), RptLocale::Report()));
  // The sums are added whether or not zero skip prints the line.
  countSum_ += row.Field(QStringLiteral("Count")).ToInteger();
  totalSum_ += total.ToMoney().units;
}
