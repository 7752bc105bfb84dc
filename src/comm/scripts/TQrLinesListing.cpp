/*
 * Builds a band report that lists rows, each a set of cells beside a column of lines. MakeRow cuts
 * a row's lines at a limit and sums the row's height, and MaxLines derives that limit from the
 * page margin. The constructor puts one memory record per Row into places_ as the master data, so
 * each detail band finds its Row through Current by the index stored there, takes that row's
 * height, and fills one computed label per possible line.
 */
#include "comm/scripts/TQrLinesListing.h"

#include "reports/engine/RptFontMap.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kListingWidth = 816;
constexpr double kListingHeight = 1056;
constexpr double kListingLeft = 48;
constexpr double kListingHeadingsTop = 30;

constexpr double kListingTextPx = 11;

RptFont ListingFont(double px, bool bold = false, bool fixedPitch = false) {
  RptFont font;
  if (fixedPitch) font.family = QStringLiteral("Monospace");
  // Converts pixels to points at kRptPxPerInch pixels an inch and 72 points an inch.
  font.pointSize = px * 72.0 / kRptPxPerInch;
  font.bold = bold;
  return font;
}

// Lines in letters of one width keep their columns only at one size: the size at which the
// longest line of the listing fits its column (measured where no hinting rounds the
// letters, with a little room), not a size line by line.
double LinesPx(const QList<TQrLinesListing::Row>& rows, const TQrLinesListing::Column& lines) {
  if (!lines.fixedPitch) return kListingTextPx;
  constexpr double kMeasureDpi = 1200;
  QImage device(1, 1, QImage::Format_RGB32);
  device.setDotsPerMeterX(int(std::lround(kMeasureDpi / 0.0254)));
  device.setDotsPerMeterY(int(std::lround(kMeasureDpi / 0.0254)));
  const QFontMetricsF metrics(RptQFont(ListingFont(kListingTextPx, false, true)), &device);
  double longest = 0;
  for (const TQrLinesListing::Row& row : rows)
    for (const QString& line : row.lines) longest = std::max(longest, metrics.horizontalAdvance(line.trimmed()));
  longest *= kRptPxPerInch / kMeasureDpi;
  // Only a longest line wider than the column shrinks the font, in proportion and by a further 2%;
  // for example, a 600-px line in a 300-px column gives 11 * 300 / 600 * 0.98 = 5.39 px.
  return longest > lines.width ? kListingTextPx * lines.width / longest * 0.98 : kListingTextPx;
}
} // namespace

QString TQrLinesListing::MoreText() { return QStringLiteral("More Events Not Listed."); }

int TQrLinesListing::MaxLines(double marginMm) {
  // With no margin, printable is 1056, so floor((1056 - 115) / 17) + 2 = floor(55.35) + 2 = 57,
  // which equals kMaxLines.
  const double printable = kListingHeight - 2 * marginMm / 25.4 * kRptPxPerInch;
  // A row of n lines is 31 + 17 (n - 1) high in the rule's terms; it is cut after the line
  // that makes that and 34 pass the page less 50.
  return int(std::floor((printable - 50 - 34 - 31) / kLineHeight)) + 2;
}

TQrLinesListing::Row TQrLinesListing::MakeRow(QStringList cells, const QStringList& lines, int maxLines,
                                              int recordHeight) {
  Row row{std::move(cells), {}, recordHeight};
  for (int i = 0; i < lines.size(); ++i) {
    // Reaching maxLines replaces all remaining lines with the "more" line, so a cut row shows
    // maxLines + 1 lines; a row of exactly maxLines lines never reaches this branch.
    if (i == maxLines) {
      row.lines << MoreText();
      row.height += kLineHeight;
      break;
    }
    row.lines << lines[i];
    // The first line fits inside recordHeight and each later line adds kLineHeight; for example, 3
    // lines at 32 give 32 + 17 + 17 = 66.
    if (i > 0) row.height += kLineHeight;
  }
  return row;
}

TQrLinesListing::TQrLinesListing(const QString& name, const QString& title, QList<Column> columns, Column lines,
                                 QList<Row> rows, const QString& printedAt, double marginMm, int recordHeight)
    : RptReport(name), rows_(std::move(rows)), places_({QStringLiteral("Record")}) {
  SetTitle(title);
  PageSetup() = RptPageSetup::LetterPortrait().WithMargins(marginMm, marginMm, marginMm, marginMm);
  // Places are given on the page; the bands start at the margins.
  const double margin = marginMm / 25.4 * kRptPxPerInch;
  const double width = kListingWidth - 2 * margin;
  const double left = kListingLeft - margin;
  // Lefts are given on the page; subtracting the margin makes them relative to the bands, which
  // start at the margin.
  lines.left -= margin;
  for (Column& column : columns) column.left -= margin;
  // places_ holds the indices 0 to n-1, one per row; with no rows and SetPrintIfEmpty(false),
  // nothing prints.
  for (int i = 0; i < rows_.size(); ++i) places_.Append({RptValue::Integer(i)});
  SetMaster(&places_);
  SetPrintIfEmpty(false);

  RptBand& header = AddBand(RptBandKind::PageHeader, QStringLiteral("PageHeader"), kHeaderHeight);
  header.AddSystemData(QStringLiteral("Title"), {0, 4, width, 22}, RptSystemData::Title)
      .SetFont(ListingFont(18, true))
      .SetAlign(RptAlign::Center);
  header.AddLabel(QStringLiteral("PrintedAt"), {left, 4, 300, 17}, printedAt).SetFont(ListingFont(11));
  header.AddSystemData(QStringLiteral("PageNumber"), {width - left - 300, 4, 300, 17}, RptSystemData::PageNumber,
                       QStringLiteral("Page "))
      .SetFont(ListingFont(11))
      .SetAlign(RptAlign::Right);
  columns << lines;
  for (int c = 0; c < columns.size(); ++c)
    header.AddLabel(QStringLiteral("Heading%1").arg(c + 1), {columns[c].left, kListingHeadingsTop, columns[c].width, kLineHeight},
                    columns[c].heading)
        .SetFont(ListingFont(11, c == 0));
  header.AddShape(QStringLiteral("Rule"), {left, kHeaderHeight - 5, width - 2 * left, 0}, RptFrameTop);

  RptBand& record = AddBand(RptBandKind::Detail, QStringLiteral("Record"), recordHeight);
  // Each band takes its own row's height just before printing, so rows with different line counts
  // print at their own heights.
  record.OnBeforePrint([this](RptBand& band, bool&) { band.SetHeightPx(Current().height); });
  // The condition c + 1 < size skips the appended lines column, which gets the line labels below
  // instead.
  for (int c = 0; c + 1 < columns.size(); ++c)
    record.AddComputed(QStringLiteral("Cell%1").arg(c + 1), {columns[c].left, 4, columns[c].width, kLineHeight},
                       [this, c] { return RptValue::Text(Current().cells.value(c)); })
        .SetFont(ListingFont(11));
  const double linesPx = LinesPx(rows_, lines);
  // The <= makes MaxLines + 1 labels, leaving room for the "more" line of a row cut at that count;
  // a row with fewer lines leaves the extra labels empty through QStringList::value.
  for (int line = 0; line <= MaxLines(marginMm); ++line)
    record.AddComputed(QStringLiteral("Line%1").arg(line + 1), {lines.left, 4.0 + line * kLineHeight, lines.width, kLineHeight},
                       [this, line] { return RptValue::Text(Current().lines.value(line)); })
        .SetFont(ListingFont(linesPx, false, lines.fixedPitch));
}

const TQrLinesListing::Row& TQrLinesListing::Current() const {
  return rows_.at(int(places_.Field(QStringLiteral("Record")).ToInteger()));
}
