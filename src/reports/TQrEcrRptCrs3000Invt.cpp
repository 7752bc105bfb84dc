/*
 * Builds the inventory form. Each item row prints as one block in the detail band. On the left are
 * five bold caption and field lines; on the right are seven stock figure columns, each with a
 * caption and two labels for cases and singles. DetailBand1BeforePrint fills those labels per row
 * by splitting each figure by the item's FCTR into whole cases and leftover singles. Under
 * ZeroSkip, the block prints only if some figure is present and nonzero.
 */
#include "reports/TQrEcrRptCrs3000Invt.h"

#include "model/ZeroSkip.h"
#include "reports/engine/RptLocale.h"
#include "reports/engine/RptReportRegistry.h"

namespace {
const RptReportRegistration kRegistration(QStringLiteral("TQrEcrRptCrs3000Invt"),
                                          [] { return std::make_unique<TQrEcrRptCrs3000Invt>(); });

constexpr double kHeight = 16;
constexpr double kLinePitch = 16;
constexpr double kFirstLine = 2;
// Line n's top; for example, LineTop(3) = 2 + 3 × 16 = 50.
double LineTop(int line) { return kFirstLine + line * kLinePitch; }

// The stock figures, left to right, with the labels of their cases and singles.
struct Figure {
  const char* caption;
  const char* field;
  const char* cases;
  const char* singles;
};
const Figure kFigures[] = {{"Actual", "Actual", "lblActualCase", "lblActualSngl"},
                           {"Begin", "Begin", "lblBeginCase", "lblBeginSngl"},
                           {"Receipt", "Receipt", "lblRecCase", "lblRecSngl"},
                           {"Total", "Total", "lblTotCase", "lblTotSngl"},
                           {"Trans In", "Trans In", "lblInCase", "lblInSngl"},
                           {"Trans Out", "Trans Out", "lblOutCase", "lblOutSngl"},
                           {"Waste", "Waste", "lblWasteCase", "lblWasteSngl"}};
// Seven columns to the right margin; the cases and singles print small enough that the
// largest stock figure of a field ("-999999999.00" cases of one) fits its column.
constexpr double kFigureLeft = 222;
constexpr double kFigurePitch = 74;
constexpr double kFigureWidth = 74;
const RptFont kFigureFont{QStringLiteral("Sans Serif"), 7, false, false};

// The item's own lines on the left: a bold caption and the field beside it.
struct ItemLine {
  const char* caption;
  const char* field;
  int line;
};
const ItemLine kItemLines[] = {{"Number", "Memory Number", 0},
                               {"Descriptor", "Descriptor", 1},
                               {"FCTR", "FCTR", 2},
                               {"Recipe Unit", "Recipe Unit", 3},
                               {"Inv Unit", "Unit Desc", 4}};

// The value is whole, so it prints with ".00", using the report locale's decimal separator; for
// example, 7 prints as "7.00".
QString TwoDecimals(int64_t value) {
  return QString::number(double(value), 'f', 2).replace(u'.', RptLocale::Report().decimalSeparator);
}
} // namespace

TQrEcrRptCrs3000Invt::TQrEcrRptCrs3000Invt() : TQrEcrRpt3000(QStringLiteral("TQrEcrRptCrs3000Invt")) {
  SetTitle(QStringLiteral("Inventory"));
  ColumnHeaderBand1().SetHeightPx(8);
  RptFont bold;
  bold.bold = true;
  RptBand& block = DetailBand1();
  // Five lines plus 4 px: 2 + 5 × 16 + 4 = 86.
  block.SetHeightPx(LineTop(5) + 4);
  for (const ItemLine& item : kItemLines) {
    const QString caption = QString::fromLatin1(item.caption);
    // Label names drop spaces; for example, "Recipe Unit" becomes "lblRecipeUnit".
    block.AddLabel(QStringLiteral("lbl") + QString(caption).remove(u' '), {16, LineTop(item.line), 90, kHeight}, caption)
        .SetFont(bold);
    // Data text names drop spaces too, so "Memory Number" becomes "MemoryNumber".
    block.AddDataText(QString::fromLatin1(item.field).remove(u' '), {110, LineTop(item.line), 110, kHeight}, QString(),
                      QString::fromLatin1(item.field));
  }
  // Seven captions across the page: a point smaller, so that "Trans Out" fits its column.
  RptFont figureCaption = bold;
  figureCaption.pointSize = 9;
  for (int i = 0; i < 7; ++i) {
    // The seventh column starts at 222 + 6 × 74 = 666 and ends at 740.
    const double left = kFigureLeft + i * kFigurePitch;
    block.AddLabel(QString::fromLatin1(kFigures[i].caption).remove(u' '), {left, LineTop(0), kFigureWidth, kHeight},
                   QString::fromLatin1(kFigures[i].caption))
        .SetFont(figureCaption)
        .SetAlign(RptAlign::Right);
    // Empty until DetailBand1BeforePrint sets the caption for each row.
    block.AddLabel(QString::fromLatin1(kFigures[i].cases), {left, LineTop(1), kFigureWidth, kHeight}, QString())
        .SetAlign(RptAlign::Right)
        .SetFont(kFigureFont);
    block.AddLabel(QString::fromLatin1(kFigures[i].singles), {left, LineTop(2), kFigureWidth, kHeight}, QString())
        .SetAlign(RptAlign::Right)
        .SetFont(kFigureFont);
  }
  block.OnBeforePrint([this](RptBand& band, bool& printBand) { DetailBand1BeforePrint(band, printBand); });
}

void TQrEcrRptCrs3000Invt::DetailBand1BeforePrint(RptBand& band, bool& printBand) {
  const RptRowSource& row = *Master();
  if (ZeroSkip) {
    // Starts false; any present, nonzero figure turns it back on.
    printBand = false;
    for (const Figure& figure : kFigures) {
      const RptValue value = row.Field(QString::fromLatin1(figure.field));
      if (!value.IsNull() && value.ToInteger() != 0) printBand = true;
    }
  }
  // A factor of 0 prints both cases and singles as 0.00.
  const int64_t factor = row.Field(QStringLiteral("FCTR")).ToInteger();
  for (const Figure& figure : kFigures) {
    const int64_t value = row.Field(QString::fromLatin1(figure.field)).ToInteger();
    // Division cuts toward zero; the single units left keep the figure's sign.
    band.FindElement(QString::fromLatin1(figure.cases))->SetCaption(TwoDecimals(factor != 0 ? value / factor : 0));
    // For example, a figure of -25 with a factor of 12 prints "-2.00" cases and "-1.00" singles.
    band.FindElement(QString::fromLatin1(figure.singles))->SetCaption(TwoDecimals(factor != 0 ? value % factor : 0));
  }
}
