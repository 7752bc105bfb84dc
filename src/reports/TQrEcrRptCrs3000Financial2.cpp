/*
 * Builds the roll variant of the financial form on a narrow custom page. It re-stacks the
 * inherited title band into one column. The column runs from a rule, the title, then date and
 * time, then the caption and value pairs in kPairs, one row each, down to a closing rule. Pairs
 * marked wide put their value, a register line, on the next row across the full width in small
 * monospace type. The band's height follows the last row placed.
 */
#include "reports/TQrEcrRptCrs3000Financial2.h"

#include "reports/engine/RptReportRegistry.h"

namespace {
const RptReportRegistration kRegistration(QStringLiteral("TQrEcrRptCrs3000Financial2"),
                                          [] { return std::make_unique<TQrEcrRptCrs3000Financial2>(); });

// Values start at half the column width, so captions get the left half.
constexpr double kRow = 18, kWidth = 318, kValueLeft = 159;
// A rule of 37 underscores across the column.
const QString kRule = QString(37, u'_');
const RptFont kRuleFont{QStringLiteral("Sans Serif"), 8, false, false};
// The register lines are 72 characters of a fixed pitch: each takes a row of its own.
const RptFont kRegisterFont{QStringLiteral("Monospace"), 5, false, false};

// The header's caption and value pairs, a row each, top to bottom; an empty value: the
// caption alone. wide: the value takes the whole next row.
struct Pair {
  const char* caption;
  const char* value;
  bool wide;
};
const Pair kPairs[] = {
    {"QRLabel1", "QRDBText3", false},    {"QRLabel2", "QRDBText1", false},       {"QRLabel5", "QRDBText2", false},
    {"lblTransNum1", "dbTransNum", false}, {"lblPrePoll1", "lblPrePoll2", false}, {"lblPoldRegTtl", "lblPolledReg", false},
    {"QRLabel3", "QRDBText6", false},    {"QRLabel4", "QRDBText4", false},       {"QRLabel6", "QRDBText5", false},
    {"lblInReange", "lblInIRC2", true},  {"lblPrePolledTerms", "lblInIRC3", true}, {"lblPrevZ", "lblInIRC4", true},
    {"QRLabel7", "QRDBText9", false},    {"QRLabel8", "QRDBText7", false},       {"QRLabel9", "QRDBText8", false},
};
} // namespace

TQrEcrRptCrs3000Financial2::TQrEcrRptCrs3000Financial2()
    : TQrEcrRptCrs3000Financial(QStringLiteral("TQrEcrRptCrs3000Financial2"), true) {
  // Replaces the page setup the base constructor chose.
  PageSetup() = RptPageSetup::Custom(97.9, 6350).WithMargins(3.81, 10, 10, 10);
  StackTitle();
}

void TQrEcrRptCrs3000Financial2::StackTitle() {
  RptBand& title = TitleBand1();
  // Moves an element that the base title band already holds, giving it a height of 16.
  auto place = [&title](const char* name, double left, double top, double width) -> RptElement& {
    return title.FindElement(QString::fromLatin1(name))->SetRectPx({left, top, width, 16});
  };
  title.AddLabel(QStringLiteral("lblRuleTop"), {0, 0, kWidth, 16}, kRule).SetFont(kRuleFont);
  RptElement& heading = *title.FindElement(QStringLiteral("QRSysData1"));
  heading.SetRectPx({0, 18, kWidth, heading.RectPx().height()});
  // Rows start 2 px below the title, whatever height the title has.
  double top = heading.RectPx().bottom() + 2;
  // QRLabel10 and QRLabel11 share one place.
  place("QRLabel10", 0, top, 200);
  place("QRLabel11", 0, top, 200);
  place("QRLabel12", 250, top, 68);
  top += kRow;
  place("QRSysData2", 0, top, 240);
  place("QRSysData4", 250, top, 68);
  top += 22;
  for (const Pair& pair : kPairs) {
    place(pair.caption, 0, top, kValueLeft - 4);
    // A wide pair's caption keeps its own row and its value takes the row under it, so the pair
    // uses two rows.
    if (pair.wide) {
      top += kRow;
      place(pair.value, 0, top, kWidth).SetFont(kRegisterFont);
    } else {
      place(pair.value, kValueLeft, top, kWidth - kValueLeft);
    }
    top += kRow;
  }
  title.AddLabel(QStringLiteral("lblRuleBottom"), {0, top, kWidth, 16}, kRule).SetFont(kRuleFont);
  // Leaves one row of space below the closing rule.
  title.SetHeightPx(top + kRow);
}
