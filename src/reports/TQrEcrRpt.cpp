/*
 * Lays out the page header shared by the register reports: a title, the date printed, the page
 * number and a grid of captions with values. The values are read from the poll's row, which
 * SetPoll binds under kPollSource while making the poll's rows the master rows. The column header
 * and detail bands are created empty, with only their heights set. Before the header prints, a
 * consolidated poll has its captions renamed to the ranges its fields hold, and three of its
 * values are moved right.
 */
#include "reports/TQrEcrRpt.h"

#include "reports/RptKeyedSource.h"
#include "reports/engine/RptLocaleFormatter.h"

#include <cmath>

namespace {
struct HeaderText {
  const char* name;
  double left, top, width;
  const char* text;  // a label's caption, or a data text's field of the poll's row
  // True makes a data text reading the field named by text; false makes a label showing text.
  bool data;
};

// The header of every register report; the data texts read the poll's row of AllPolls.
const HeaderText kHeader[] = {
    {"QRLabel10", 16, 6, 80, "Date Printed:", false},
    {"QRLabel12", 637, 6, 40, "Page:", false},
    {"QRLabel1", 16, 38, 110, "Machine ID:", false},
    {"QRDBText3", 128, 38, 150, "Machine Id", true},
    {"QRLabel2", 16, 58, 110, "Store Number:", false},
    {"QRDBText1", 128, 58, 150, "Store Number", true},
    {"QRLabel5", 16, 78, 110, "Machine Number:", false},
    {"QRDBText2", 128, 78, 150, "Machine Number", true},
    {"QRLabel3", 280, 38, 80, "Polled Date:", false},
    {"QRDBText6", 362, 38, 170, "Poll Date", true},
    {"QRLabel4", 280, 58, 80, "ECR Date:", false},
    {"QRDBText4", 362, 58, 170, "Ecr Date", true},
    {"QRLabel6", 280, 78, 80, "Z Counter:", false},
    {"QRDBText5", 362, 78, 170, "Z Counter", true},
    {"QRLabel7", 536, 38, 62, "Totalizer:", false},
    {"QRDBText9", 600, 38, 140, "Data Type", true},
    {"QRLabel8", 536, 58, 62, "Type:", false},
    {"QRDBText7", 600, 58, 140, "Poll Type", true},
    {"QRLabel9", 536, 78, 62, "Area:", false},
    {"QRDBText8", 600, 78, 140, "Polled Area", true},
};
// Every header text is one 16-pixel row; the grid rows stand 20 pixels apart, at tops 38, 58 and
// 78.
constexpr double kTextHeight = 16;
// The header's texts are small, so that each caption fits before its value.
const RptFont kHeaderFont{QStringLiteral("Sans Serif"), 8, false, false};

// A consolidated poll's header fields hold the ranges of the consolidation.
const std::pair<const char*, const char*> kConsolidatedCaptions[] = {
    {"QRLabel1", "First Store:"},   {"QRLabel2", "Last Store:"}, {"QRLabel5", "First Machine:"},
    {"QRLabel6", "Last Machine:"},  {"QRLabel3", "First Date:"}, {"QRLabel4", "Last Date:"},
};
} // namespace

// By default the header is a page header 99 pixels high.
TQrEcrRpt::TQrEcrRpt(const QString& name) : TQrEcrRpt(name, RptBandKind::PageHeader, 99) {}

TQrEcrRpt::TQrEcrRpt(const QString& name, RptBandKind headerKind, double headerHeightPx) : RptReport(name) {
  SetTitle(QStringLiteral("ReportTitle"));
  PageSetup() = RptPageSetup::LetterPortrait().WithMargins(10, 10, 10, 10);
  SetPrintIfEmpty(false);
  SetFormatter(RptLocaleFormatter());
  titleBand_ = &AddBand(headerKind, QStringLiteral("TitleBand1"), headerHeightPx);
  RptBand& title = *titleBand_;
  title.AddSystemData(QStringLiteral("QRSysData1"), {244, 4, 300, 20}, RptSystemData::Title)
      .SetFont({QStringLiteral("Sans Serif"), 12, true, false});
  // The design has the label twice, one on the other; the copy prints nothing of its own.
  title.AddLabel(QStringLiteral("QRLabel11"), {16, 6, 80, kTextHeight}, QStringLiteral("Date Printed:")).SetEnabled(false);
  // The date printed ends where the title begins.
  title.AddSystemData(QStringLiteral("QRSysData2"), {96, 6, 148, kTextHeight}, RptSystemData::DateTimePrinted);
  // The page number begins just after the "Page:" label, which spans 637 to 677.
  title.AddSystemData(QStringLiteral("QRSysData4"), {678, 6, 40, kTextHeight}, RptSystemData::PageNumber);
  for (const HeaderText& text : kHeader) {
    const QRectF rect(text.left, text.top, text.width, kTextHeight);
    if (text.data)
      title.AddDataText(QString::fromLatin1(text.name), rect, QString::fromLatin1(kPollSource), QString::fromLatin1(text.text));
    else
      title.AddLabel(QString::fromLatin1(text.name), rect, QString::fromLatin1(text.text));
  }
  // This runs after all texts are added, so every header text except the title gets the 8-point
  // font.
  for (const auto& element : title.Elements())
    if (element->Name() != QLatin1String("QRSysData1")) element->SetFont(kHeaderFont);
  title.OnBeforePrint([this](RptBand& band, bool& printBand) { TitleBand1BeforePrint(band, printBand); });
  columnHeader_ = &AddBand(RptBandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 43);
  detail_ = &AddBand(RptBandKind::Detail, QStringLiteral("DetailBand1"), 50);
}

void TQrEcrRpt::SetTitleSize(double pointSize) {
  RptElement& title = *TitleBand1().FindElement(QStringLiteral("QRSysData1"));
  RptFont font = title.Font();
  font.pointSize = pointSize;
  QRectF place = title.RectPx();
  // The title's height follows its size: points become pixels at kRptPxPerInch, get a quarter more
  // and are rounded up. At 96 pixels an inch, 12 points would give 20 pixels.
  place.setHeight(std::ceil(pointSize * kRptPxPerInch / 72.0 * 1.25));
  title.SetFont(font).SetRectPx(place);
}

void TQrEcrRpt::SetPoll(RptKeyedSource* header, RptRowSource* rows) {
  Bind(QString::fromLatin1(kPollSource), header);
  SetMaster(rows);
}

void TQrEcrRpt::BindPrograms(const tEcrRpt&) {}

RptValue TQrEcrRpt::PollField(const QString& field) const { return Source(QString::fromLatin1(kPollSource)).Field(field); }

void TQrEcrRpt::TitleBand1BeforePrint(RptBand& band, bool&) {
  // Only a poll whose Misc Info 3 is -1, and not null, gets the consolidated layout; any other
  // poll returns with the band as it stands.
  if (PollField(QStringLiteral("Misc Info 3")).ToInteger() != -1 || PollField(QStringLiteral("Misc Info 3")).IsNull()) return;
  // The six captions of the header fields that hold ranges in a consolidation are renamed; for
  // example, "Machine ID:" becomes "First Store:".
  for (const auto& [label, caption] : kConsolidatedCaptions)
    band.FindElement(QString::fromLatin1(label))->SetCaption(QString::fromLatin1(caption));
  // The Poll Date, Ecr Date and Z Counter values move from left 362 to 370, keeping their tops,
  // beside the renamed captions, which end at 360.
  for (const char* value : {"QRDBText6", "QRDBText4", "QRDBText5"}) {
    RptElement& element = *band.FindElement(QString::fromLatin1(value));
    element.MoveTo(370, element.RectPx().top());
  }
}
