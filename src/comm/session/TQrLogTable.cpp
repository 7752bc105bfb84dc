/*
 * Builds a printable report of communication log rows. Rows reads every record of a table into
 * text cells, in the order of CommLogTable's grid fields, with set date-times in the user's forms.
 * The constructor makes such rows the report's master data. It lays out a page header with the
 * title, the given print time and the page number, and one detail band whose cells are bound by
 * position to the grid fields. Headings gives the column captions in the same order as the column
 * shares.
 */
#include "comm/session/TQrLogTable.h"

#include "model/CommLogTable.h"
#include "platform/engine/TField.h"
#include "platform/engine/TTable.h"
#include "reports/engine/RptDateTimeText.h"

#include <iterator>

namespace {
// The share of the printable width each of the nine columns takes.
constexpr double kColumnShares[] = {0.068, 0.098, 0.094, 0.065, 0.088, 0.151, 0.181, 0.181, 0.074};
// In form pixels: a header and rows of a height that put 54 rows on a letter page within
// margins of 10 mm.
constexpr double kHeaderHeight = 60;
constexpr double kRowHeight = 17;
constexpr double kHeadingsTop = 46;
constexpr double kTextHeight = 14;

RptFont Font(double points, bool bold = false) {
  RptFont font;
  font.pointSize = points;
  font.bold = bold;
  return font;
}

QList<QList<RptValue>> Values(const QList<QStringList>& rows) {
  QList<QList<RptValue>> values;
  for (const QStringList& row : rows) {
    QList<RptValue> cells;
    for (const QString& cell : row) cells << RptValue::Text(cell);
    values << cells;
  }
  return values;
}

// A start or end time in the user's forms, as the log's window shows it.
QString ListedText(const TField& field) {
  // Values that are not date-times, and null date-times, keep the field's own string; only a set
  // date-time is reformatted.
  if (field.DataType() != TFieldType::DateTime || field.IsNull()) return field.AsString();
  return RptDateTimeText::Shown(field.AsDateTime().ToQDateTime());
}
} // namespace

TQrLogTable::TQrLogTable(const QList<QStringList>& rows, const QString& printedAt)
    : RptReport(QStringLiteral("TQrLogTable")), rows_(CommLogTable::GridFields(), Values(rows)) {
  static_assert(std::size(kColumnShares) == 9);
  SetTitle(QStringLiteral("Log Table"));
  PageSetup() = RptPageSetup::LetterPortrait().WithMargins(10, 10, 10, 10);
  SetMaster(&rows_);
  // The printable width in millimetres is converted to form pixels, and each column takes its
  // share of it. The shares add up to 1.0, so the columns fill the width exactly.
  const double width = PageSetup().PrintableMm().width() * kRptPxPerInch / kRptMmPerInch;

  RptBand& header = AddBand(RptBandKind::PageHeader, QStringLiteral("PageHeader"), kHeaderHeight);
  header.AddSystemData(QStringLiteral("Title"), {0, 0, width, 30}, RptSystemData::Title)
      .SetFont(Font(20))
      .SetAlign(RptAlign::Center);
  header.AddLabel(QStringLiteral("PrintedAt"), {0, 32, width / 2, 13}, printedAt).SetFont(Font(8));
  header.AddSystemData(QStringLiteral("PageNumber"), {width / 2, 32, width / 2, 13}, RptSystemData::PageNumber,
                       QStringLiteral("Page "))
      .SetFont(Font(8))
      .SetAlign(RptAlign::Right);
  RptBand& row = AddBand(RptBandKind::Detail, QStringLiteral("Row"), kRowHeight);
  const QStringList& headings = Headings();
  const QStringList& fields = CommLogTable::GridFields();
  double x = 0;
  // A column's heading and its data cell share x and width. Each is drawn 2 px narrower than its
  // column to leave a gap, while x advances by the full width: with a width of 1000, column 1
  // spans 0–68 with its text 66 wide, and column 2 starts at 68.
  for (int i = 0; i < int(std::size(kColumnShares)); ++i) {
    const double cell = width * kColumnShares[i];
    // value(i) yields an empty string where the list is shorter than nine, so a missing heading or
    // field name leaves an empty cell rather than failing.
    header.AddLabel(QStringLiteral("Heading%1").arg(i + 1), {x, kHeadingsTop, cell - 2, kTextHeight}, headings.value(i))
        .SetFont(Font(8, true));
    row.AddDataText(fields.value(i), {x, 2, cell - 2, kTextHeight}, QString(), fields.value(i)).SetFont(Font(8));
    x += cell;
  }
}

const QStringList& TQrLogTable::Headings() {
  static const QStringList headings{QStringLiteral("Number"),    QStringLiteral("Result"),
                                    QStringLiteral("Machine ID"), QStringLiteral("Store #"),
                                    QStringLiteral("Machine #"), QStringLiteral("Comm Type"),
                                    QStringLiteral("Start Time"), QStringLiteral("End Time"),
                                    QStringLiteral("Duration")};
  return headings;
}

QList<QStringList> TQrLogTable::Rows(TTable& table) {
  QList<QStringList> rows;
  // The walk starts at the first record and leaves the table's cursor at its end.
  for (table.First(); !table.Eof(); table.Next()) {
    QStringList cells;
    for (const QString& field : CommLogTable::GridFields()) cells << ListedText(table.FieldByName(field));
    rows << cells;
  }
  return rows;
}
