/*
 * Builds the narrow roll major group form on a custom page. The title band is re-stacked into one
 * column. Each group row prints in a framed block of captions over values with a commission
 * computed from its percent. The summary shows the count and amount, the commission sum, a tax
 * percent read from a settings file, the tax on the commission and their total. Each generation
 * starts by zeroing the running sums and reading the tax percent. The detail hook then adds every
 * row, throwing EIntOverflow when the 32-bit count sum overflows, and the summary prints only when
 * the count and money sums are both nonzero.
 */
#include "reports/TQrEcrRptCrs3000MjrGrp2.h"

#include "model/ZeroSkip.h"
#include "reports/RptFormErrors.h"
#include "reports/RptLineTests.h"
#include "reports/engine/RptFigureText.h"
#include "reports/engine/RptLocale.h"
#include "reports/engine/RptNumberText.h"
#include "reports/engine/RptReportRegistry.h"
#include "store/settings/SettingsFile.h"
#include "store/settings/TUtRegIni.h"

#include <exception>

namespace {
const RptReportRegistration kRegistration(QStringLiteral("TQrEcrRptCrs3000MjrGrp2"),
                                          [] { return std::make_unique<TQrEcrRptCrs3000MjrGrp2>(); });

const QString kMoney = QStringLiteral("$###,###,###.00");
const QString kCount = QStringLiteral("Count");
const QString kTotal = QStringLiteral("Total");
constexpr double kLine = 16;
constexpr double kWidth = 360;  // 4 inches less the margins

// The header in one column: caption and value a line, from the top of the band.
const std::pair<const char*, const char*> kHeaderLines[] = {
    {"QRLabel1", "QRDBText3"},         {"QRLabel2", "QRDBText1"},       {"QRLabel5", "QRDBText2"},
    {"lblTransNum1", "dbTransNum"},    {"lblPrePoll1", "lblPrePoll2"},  {"lblPoldRegTtl", "lblPolledReg"},
    {"QRLabel7", "QRDBText9"},         {"QRLabel8", "QRDBText7"},       {"QRLabel9", "QRDBText8"},
    {"QRLabel3", "QRDBText6"},         {"QRLabel4", "QRDBText4"},       {"QRLabel6", "QRDBText5"},
    {"lblInReange", "lblInIRC2"},      {"lblPrePolledTerms", "lblInIRC3"}, {"lblPrevZ", "lblInIRC4"},
};
// Entries from index 12 on are register lines; each takes two lines of the header.
constexpr int kRegisterLinesFrom = 12;
constexpr double kValueLeft = 112;

// Block columns: captions over values, two rows of each; wide enough for a twelve-letter
// name, "-$999,999,999.99" and a commission of "($999,999,999.99)".
constexpr double kColumnLeft[] = {6, 110, 234};
constexpr double kColumnWidth[] = {102, 122, 128};
// For example, Cell(2, 3) gives {234, 52, 128, 16}.
QRectF Cell(int column, int row) { return {kColumnLeft[column], 4 + row * kLine, kColumnWidth[column], kLine}; }

QString Currency(double value) { return RptNumberText::Currency(value, RptLocale::Report(), 8); }

// Any std::exception from opening or reading the settings file gives a tax of 0.
double TaxPercent() {
  try {
    return OpenSettingsFile(QStringLiteral("Drommet"))->ReadFloat(QStringLiteral("Tax"), 0);
  } catch (const std::exception&) {
    return 0;
  }
}
} // namespace

TQrEcrRptCrs3000MjrGrp2::TQrEcrRptCrs3000MjrGrp2() : TQrEcrRpt3000(QStringLiteral("TQrEcrRptCrs3000MjrGrp2")) {
  SetTitle(QStringLiteral("Major Group"));
  PageSetup() = RptPageSetup::Custom(101.6, 1549.4).WithMargins(2, 10, 2, 10);
  LayOutHeader();
  ColumnHeaderBand1().SetHeightPx(0);
  AddGroupBlock();
  AddTotalsBlock();
  OnBeforePrint([this](RptReport&, bool&) {
    countSum_ = 0, totalUnits_ = 0, commissionCents_ = 0;
    // Read at each generation, so a changed setting applies from the next run.
    taxPercent_ = TaxPercent();
  });
}

void TQrEcrRptCrs3000MjrGrp2::LayOutHeader() {
  RptBand& title = TitleBand1();
  title.SetHeightPx(395);
  const auto place = [&title](const char* name, const QRectF& rect) -> RptElement& {
    return title.FindElement(QString::fromLatin1(name))->SetRectPx(rect);
  };
  place("QRSysData1", {0, 4, kWidth, 20}).SetAlign(RptAlign::Center);
  // QRLabel11 shows and QRLabel10 is hidden, in the same place.
  place("QRLabel11", {0, 28, 180, kLine}).SetEnabled(true);
  place("QRLabel10", {0, 28, 180, kLine}).SetEnabled(false);
  place("QRLabel12", {200, 28, 80, kLine});
  place("QRSysData2", {0, 44, 190, kLine});
  place("QRSysData4", {200, 44, 80, kLine});
  // Starts 6 px below the date line, which ends at 60.
  double top = 66;
  for (int i = 0; i < int(std::size(kHeaderLines)); ++i) {
    const auto& [caption, value] = kHeaderLines[i];
    place(caption, {0, top, 110, kLine});
    // For example, the first register line, at i = 12, has its caption at 66 + 12 × 16 = 258 and
    // its value at 274. The last one ends at top = 354, leaving the rule at 358 inside the 395 px
    // band.
    if (i < kRegisterLinesFrom) {
      place(value, {kValueLeft, top, kWidth - kValueLeft, kLine}).SetAlign(RptAlign::Left);
      top += kLine;
    } else {  // a register line of 72 characters needs the whole width
      place(value, {0, top + kLine, kWidth, kLine});
      top += 2 * kLine;
    }
  }
  title.AddLabel(QStringLiteral("QRLabelRule"), {0, top + 4, kWidth, kLine}, QStringLiteral("_______________________________________"));
}

void TQrEcrRptCrs3000MjrGrp2::TitleBand1BeforePrint(RptBand& band, bool& printBand) {
  // The base hook runs first; the loop then returns these three values to kValueLeft, keeping the
  // tops it left.
  TQrEcrRpt3000::TitleBand1BeforePrint(band, printBand);
  for (const char* value : {"QRDBText6", "QRDBText4", "QRDBText5"}) {
    RptElement& element = *band.FindElement(QString::fromLatin1(value));
    element.MoveTo(kValueLeft, element.RectPx().top());
  }
}

void TQrEcrRptCrs3000MjrGrp2::AddGroupBlock() {
  RptFont bold;
  bold.bold = true;
  RptBand& block = DetailBand1();
  // Two caption rows and two value rows plus padding: 4 × 16 + 14 = 78 px.
  block.SetHeightPx(4 * kLine + 14).SetFrame(RptFrameLeft | RptFrameTop | RptFrameRight | RptFrameBottom);
  const char* const captions[2][3] = {{"Group ", "Count", "Percent"}, {"Descriptor", "Amount", "Commission"}};
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 3; ++column)
      block.AddLabel(QStringLiteral("QRLabelBlock%1%2").arg(row).arg(column), Cell(column, 2 * row),
                     QString::fromLatin1(captions[row][column]))
          .SetFont(bold);
  block.AddDataText(QStringLiteral("dbNumber"), Cell(0, 1), QString(), QStringLiteral("Memory Number")).SetAlign(RptAlign::Left);
  block.AddDataText(QStringLiteral("dbCount"), Cell(1, 1), QString(), kCount).SetAlign(RptAlign::Left);
  block.AddDataText(QStringLiteral("dbPercent"), Cell(2, 1), QString(), QStringLiteral("Percent"), QStringLiteral("0.00%"));
  block.AddDataText(QStringLiteral("dbName"), Cell(0, 3), QString(), QStringLiteral("Name"));
  block.AddDataText(QStringLiteral("dbTotal"), Cell(1, 3), QString(), kTotal, kMoney);
  block.AddLabel(QStringLiteral("lblCommission"), Cell(2, 3), QString());
  block.OnBeforePrint([this](RptBand& band, bool& print) {
    const RptRowSource& row = *Master();
    if (ZeroSkip) print = RptAnyPresentNotZero(row, {kCount, kTotal});
    qint32 sum = 0;
    // The running count and the row's count are both taken as 32-bit; a sum past that range throws
    // out of the hook instead of wrapping.
    if (__builtin_add_overflow(qint32(countSum_), qint32(row.Field(kCount).ToInteger()), &sum))
      throw EIntOverflow(QStringLiteral("Integer overflow"));
    countSum_ = sum;
    totalUnits_ += row.Field(kTotal).ToMoney().units;
    const double percent = row.Field(QStringLiteral("Percent")).ToDouble();
    // Commission in cents, rounded half-even after adding 0.001 to the total. For example, 10% of
    // 12.25 gives 1.2251 and so 123 cents, where 1.225 alone would round to 122.
    const qint64 cents = RptFigureText::CentsHalfEven(percent * 0.01 * (row.Field(kTotal).ToDouble() + 0.001));
    commissionCents_ += cents;
    // The row's own commission is shown here; commissionCents_ keeps the sum for SetTotals.
    band.FindElement(QStringLiteral("lblCommission"))->SetCaption(Currency(cents / 100.0));
  });
}

void TQrEcrRptCrs3000MjrGrp2::AddTotalsBlock() {
  RptFont bold;
  bold.bold = true;
  AddFieldSum(QStringLiteral("CountSum"), kCount);
  AddFieldSum(QStringLiteral("TotalSum"), kTotal);
  // Eight lines tall: the heading and six value rows fit with room to spare.
  RptBand& totals = AddBand(RptBandKind::Summary, QStringLiteral("SummaryBand1"), 8 * kLine);
  totals.AddLabel(QStringLiteral("QRLabelTotals"), {6, 4, 120, kLine}, QStringLiteral("Totals")).SetFont(bold);
  const char* const captions[] = {"Count", "Amount", "Commission", "Tax %", "Tax Amount", "Total"};
  for (int i = 0; i < 6; ++i)
    totals.AddLabel(QStringLiteral("QRLabelTotal%1").arg(i), {6, 4 + (i + 1) * kLine, 120, kLine}, QString::fromLatin1(captions[i]));
  // Value rectangle for row i, beside caption i.
  const auto value = [](int i) { return QRectF(130, 4 + (i + 1) * kLine, 200, kLine); };
  totals.AddComputed(QStringLiteral("CountTotal"), value(0), [this] { return Sum(QStringLiteral("CountSum")); });
  totals.AddComputed(QStringLiteral("AmountTotal"), value(1), [this] { return Sum(QStringLiteral("TotalSum")); }, kMoney);
  const char* const labels[] = {"lblTotCommission", "lblTax", "lblTaxAmount", "lblTotal"};
  // Commission, tax percent, tax amount and total, in that order; SetTotals fills them per print.
  for (int i = 0; i < 4; ++i) totals.AddLabel(QString::fromLatin1(labels[i]), value(i + 2), QString());
  totals.OnBeforePrint([this](RptBand& band, bool& print) {
    // The captions are set before the print decision, so they are filled even when the band is
    // hidden.
    SetTotals(band);
    print = countSum_ != 0 && totalUnits_ != 0;
  });
}

void TQrEcrRptCrs3000MjrGrp2::SetTotals(RptBand& band) {
  const double commission = commissionCents_ / 100.0;
  // The tax is rounded half-even to cents after adding 0.001 to the commission. For example, a
  // commission of 1.23 at 8.25% gives 1.231 × 0.0825, which is 10.16 cents and so 0.10; the total
  // is then 1.33.
  const double tax = RptFigureText::CentsHalfEven((commission + 0.001) * taxPercent_ * 0.01) / 100.0;
  band.FindElement(QStringLiteral("lblTotCommission"))->SetCaption(Currency(commission));
  // The percent prints in its shortest form in the report locale, not as currency.
  band.FindElement(QStringLiteral("lblTax"))->SetCaption(RptNumberText::Shortest(taxPercent_, RptLocale::Report()));
  band.FindElement(QStringLiteral("lblTaxAmount"))->SetCaption(Currency(tax));
  band.FindElement(QStringLiteral("lblTotal"))->SetCaption(Currency(commission + tax));
}
