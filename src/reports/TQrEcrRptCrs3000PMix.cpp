/*
 * Builds the product mix report, with a heading band for each memory showing its number and name,
 * a child line for its pieces, and one child line per time period showing count, amount and
 * average. Before the report prints, a report-level hook captions every period line from the
 * "tblDesc" source. Each line's own before-print hook then applies zero skip, and period lines
 * above 12 whose caption is the empty-range text are hidden. BindPrograms takes the form tables
 * from the product mix report when it is given one, and otherwise uses the time range tables.
 */
#include "reports/TQrEcrRptCrs3000PMix.h"

#include "crs3000/tEcrRptCrs3000ProductMix.h"
#include "model/ZeroSkip.h"
#include "reports/RptLineTests.h"
#include "reports/RptPeriodRange.h"
#include "reports/RptColumns.h"
#include "reports/engine/RptReportRegistry.h"

namespace {
const RptReportRegistration kRegistration(QStringLiteral("TQrEcrRptCrs3000PMix"),
                                          [] { return std::make_unique<TQrEcrRptCrs3000PMix>(); });

const QString kMoney = QStringLiteral("$###,###,###.00");
constexpr double kHeight = 16;

// Wide enough for the largest figures of a period: eleven-digit counts, "-$999,999,999.99"
// (an average over a count of one, too).
const RptColumn kColumns[] = {{"Memory", 16, 90, RptAlign::Left},   {"Descriptor", 116, 190, RptAlign::Left},
                           {"Count", 310, 100, RptAlign::Right}, {"Amount", 416, 130, RptAlign::Right},
                           {"Average", 552, 124, RptAlign::Right}};
QRectF At(int column, double top = 0) { return kColumns[column].At(top, kHeight); }

// The row field that holds a period's figure: "Time Period ", then the period through
// RptTwoDigits, then the figure name, such as "Count" or "Total".
QString PeriodField(int period, const char* figure) {
  return QStringLiteral("Time Period %1 %2").arg(RptTwoDigits(period), QLatin1String(figure));
}
} // namespace

TQrEcrRptCrs3000PMix::TQrEcrRptCrs3000PMix() : TQrEcrRpt3000(QStringLiteral("TQrEcrRptCrs3000PMix")) {
  SetTitle(QStringLiteral("Product Mix"));
  // The column header band is given no height, so the column captions are placed on each memory's
  // heading band instead (the AddColumnCaptions call below).
  ColumnHeaderBand1().SetHeightPx(0);
  RptFont bold;
  bold.bold = true;
  RptBand& heading = DetailBand1();
  heading.SetHeightPx(56);
  AddColumnCaptions(heading, kColumns, 4);
  heading.AddLabel(QStringLiteral("CaptionNumber"), At(0, 20), QStringLiteral("Number")).SetFont(bold);
  heading.AddDataText(QStringLiteral("MemoryNumber"), At(0, 38), QString(), QStringLiteral("Memory Number"));
  heading.AddDataText(QStringLiteral("Name"), At(1, 38), QString(), QStringLiteral("Name"));
  // ChildBand1 is the pieces line, so the period lines are numbered from ChildBand2 (period + 1).
  RptBand& pieces = AddChild(heading, QStringLiteral("ChildBand1"), 18);
  pieces.AddLabel(QStringLiteral("PiecesCaption"), At(1), QStringLiteral("Pieces"));
  pieces.AddDataText(QStringLiteral("Pieces"), At(2), QString(), QStringLiteral("Pieces")).SetAlign(RptAlign::Right);
  pieces.OnBeforePrint([this](RptBand&, bool& print) {
    if (ZeroSkip) print = RptPresentNotZero(Master()->Field(QStringLiteral("Pieces")));
  });
  for (int period = 1; period <= kPeriods; ++period) AddPeriodLine(heading, period);
  // The period captions depend on tblDesc, not on the current row, so they are set once per print
  // here rather than in the line hooks.
  OnBeforePrint([this](RptReport&, bool&) {
    for (int period = 1; period <= kPeriods; ++period)
      Element(QStringLiteral("Prd%1").arg(period)).SetCaption(RptPeriodRange(Source(QStringLiteral("tblDesc")), period));
  });
}

void TQrEcrRptCrs3000PMix::BindPrograms(const tEcrRpt& report) {
  // dynamic_cast yields null for any other kind of tEcrRpt, and the bind then falls back to the
  // time range tables.
  const auto* mix = dynamic_cast<const tEcrRptCrs3000ProductMix*>(&report);
  tables_.Bind(*this, report, mix ? mix->FormTables() : Crs3000FormTables::TimeRange());
}

void TQrEcrRptCrs3000PMix::AddPeriodLine(RptBand& heading, int period) {
  RptBand& line = AddChild(heading, QStringLiteral("ChildBand%1").arg(period + 1), 18);
  // The tag holds the period so that the shared PeriodBeforePrint can tell which line it is
  // testing.
  line.SetTag(period);
  line.AddLabel(QStringLiteral("Prd%1").arg(period), At(1), QStringLiteral("Time Period %1").arg(RptTwoDigits(period)));
  const QString count = PeriodField(period, "Count");
  const QString total = PeriodField(period, "Total");
  line.AddDataText(QStringLiteral("Count%1").arg(period), At(2), QString(), count).SetAlign(RptAlign::Right);
  line.AddDataText(QStringLiteral("Total%1").arg(period), At(3), QString(), total, kMoney).SetAlign(RptAlign::Right);
  line.AddComputed(
          QStringLiteral("Average%1").arg(period), At(4),
          [this, count, total] {
            // A zero count gives an average of 0 instead of a division by zero; a count of 4 with
            // a total of 10.00 gives 2.50.
            const double n = Master()->Field(count).ToDouble();
            return RptValue::Money(n == 0 ? 0 : Master()->Field(total).ToDouble() / n);
          },
          QStringLiteral("###.00"))
      .SetAlign(RptAlign::Right);
  line.OnBeforePrint([this](RptBand& band, bool& print) { PeriodBeforePrint(band, print); });
}

void TQrEcrRptCrs3000PMix::PeriodBeforePrint(RptBand& band, bool& print) {
  const int period = band.Tag();
  if (ZeroSkip) print = RptAnyPresentNotZero(*Master(), {PeriodField(period, "Count"), PeriodField(period, "Total")});
  // This is the caption a period gets when the range source has no rows, and it serves as the mark
  // of an unused period.
  const QString unused = RptPeriodRange(RptNoRows(), 1);
  // This test runs after zero skip, so an unused period above 12 is hidden even when the zero skip
  // test would print it.
  if (period > 12 && Element(QStringLiteral("Prd%1").arg(period)).Caption() == unused) print = false;
}
