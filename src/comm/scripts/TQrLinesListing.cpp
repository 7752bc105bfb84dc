#include "comm/scripts/TQrLinesListing.h"

namespace {
constexpr double kReportWidth = 816;
constexpr double kLeft = 48;
constexpr double kHeadingsTop = 30;

RptFont Font(double px, bool bold = false) {
  RptFont font;
  font.pointSize = px * 72.0 / kRptPxPerInch;
  font.bold = bold;
  return font;
}
} // namespace

QString TQrLinesListing::MoreText() { return QStringLiteral("More Events Not Listed."); }

TQrLinesListing::Row TQrLinesListing::MakeRow(QStringList cells, const QStringList& lines) {
  Row row{std::move(cells), {}, kRecordHeight};
  for (int i = 0; i < lines.size(); ++i) {
    if (i == kMaxLines) {
      row.lines << MoreText();
      row.height += kLineHeight;
      break;
    }
    row.lines << lines[i];
    if (i > 0) row.height += kLineHeight;
  }
  return row;
}

TQrLinesListing::TQrLinesListing(const QString& name, const QString& title, QList<Column> columns, Column lines,
                                 QList<Row> rows, const QString& printedAt)
    : RptReport(name), rows_(std::move(rows)), places_({QStringLiteral("Record")}) {
  SetTitle(title);
  PageSetup() = RptPageSetup::LetterPortrait().WithMargins(0, 0, 0, 0);
  for (int i = 0; i < rows_.size(); ++i) places_.Append({RptValue::Integer(i)});
  SetMaster(&places_);
  SetPrintIfEmpty(false);

  RptBand& header = AddBand(RptBandKind::PageHeader, QStringLiteral("PageHeader"), kHeaderHeight);
  header.AddSystemData(QStringLiteral("Title"), {0, 4, kReportWidth, 22}, RptSystemData::Title)
      .SetFont(Font(18, true))
      .SetAlign(RptAlign::Center);
  header.AddLabel(QStringLiteral("PrintedAt"), {kLeft, 4, 300, 17}, printedAt).SetFont(Font(11));
  header.AddSystemData(QStringLiteral("PageNumber"), {kReportWidth - 348, 4, 300, 17}, RptSystemData::PageNumber,
                       QStringLiteral("Page "))
      .SetFont(Font(11))
      .SetAlign(RptAlign::Right);
  columns << lines;
  for (int c = 0; c < columns.size(); ++c)
    header.AddLabel(QStringLiteral("Heading%1").arg(c + 1), {columns[c].left, kHeadingsTop, columns[c].width, kLineHeight},
                    columns[c].heading)
        .SetFont(Font(11, c == 0));
  header.AddShape(QStringLiteral("Rule"), {kLeft, kHeaderHeight - 5, kReportWidth - 2 * kLeft, 0}, RptFrameTop);

  RptBand& record = AddBand(RptBandKind::Detail, QStringLiteral("Record"), kRecordHeight);
  record.OnBeforePrint([this](RptBand& band, bool&) { band.SetHeightPx(Current().height); });
  for (int c = 0; c + 1 < columns.size(); ++c)
    record.AddComputed(QStringLiteral("Cell%1").arg(c + 1), {columns[c].left, 4, columns[c].width, kLineHeight},
                       [this, c] { return RptValue::Text(Current().cells.value(c)); })
        .SetFont(Font(11));
  for (int line = 0; line <= kMaxLines; ++line)
    record.AddComputed(QStringLiteral("Line%1").arg(line + 1), {lines.left, 4.0 + line * kLineHeight, lines.width, kLineHeight},
                       [this, line] { return RptValue::Text(Current().lines.value(line)); })
        .SetFont(Font(11));
}

const TQrLinesListing::Row& TQrLinesListing::Current() const {
  return rows_.at(int(places_.Field(QStringLiteral("Record")).ToInteger()));
}
