/*
 * Tests the table's cell components and its store of per-cell overrides apart from any form. The
 * areas covered are headings that follow column changes, colour, alignment and font taken from the
 * table until a cell has its own, the link a cell counts for each override record that uses it,
 * and override records moving with inserted, deleted and exchanged rows and columns. The last
 * tests paint a string cell onto a white image and judge where the text went from the box around
 * the non-white pixels.
 */
#include "widgets/table/TWdgTCColHead.h"
#include "widgets/table/TWdgTCRowHead.h"
#include "widgets/table/TWdgTCString.h"
#include "widgets/table/TWdgTableCells.h"
#include "widgets/table/TWdgTableColumns.h"
#include "widgets/table/TWdgTable.h"

#include <QImage>
#include <QPalette>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

TEST(WdgTableCells, HeadingsFollowInsertedDeletedAndExchangedColumns) {
  TWdgTCColHead head;
  head.SetHeadings({"A", "B"});
  // An index equal to the heading count appends an empty heading.
  head.ColumnsChanged(2, -1, taAdded); // at the end: appended
  EXPECT_EQ(head.Headings(), QStringList({"A", "B", ""}));
  // Inserting at 0 shifts every heading one place to the right.
  head.ColumnsChanged(0, -1, taAdded);
  EXPECT_EQ(head.Headings(), QStringList({"", "A", "B", ""}));
  // Index 9 is past the four headings, so the list stays as it was; the next check still sees it.
  head.ColumnsChanged(9, -1, taAdded); // beyond the end: nothing
  head.ColumnsChanged(0, -1, taDeleted);
  EXPECT_EQ(head.Headings(), QStringList({"A", "B", ""}));
  // Three headings and an exchange with index 5: the list is first padded with empties to six,
  // then "A" and the empty heading at 5 swap places.
  head.ColumnsChanged(0, 5, taExchanged); // padded first
  EXPECT_EQ(head.Headings(), QStringList({"", "B", "", "", "", "A"}));
}

TEST(WdgTableCells, AHeadingShowsLettersThenDataThenItsHeading) {
  TWdgTCColHead head;
  head.SetHeadings({"Name", "Id"});
  const QString data("From the form");
  // Letters count from A at column 0: 27 = 26 + 1 gives "A" for the first 26 and then "B".
  EXPECT_EQ(head.HeadingText(27, nullptr), "AB"); // letters are on at first; no table: 0 locked
  head.SetShowLetters(false);
  // Data given by the application wins over the cell's own heading.
  EXPECT_EQ(head.HeadingText(1, &data), data);
  EXPECT_EQ(head.HeadingText(1, nullptr), "Id");
  // A column with no heading of its own shows nothing.
  EXPECT_EQ(head.HeadingText(2, nullptr), "");
  EXPECT_EQ(head.Access(), otxReadOnly);
}

TEST(WdgTableCells, ARowHeadingCountsFromTheFirstRow) {
  TWdgTCRowHead head;
  // Row 0 is shown as "1".
  EXPECT_EQ(head.RowText(0), "1");
  head.SetShowNumbers(false);
  EXPECT_EQ(head.RowText(4), "");
}

TEST(WdgTableCells, ColumnsRenumberOnDeleteAndExchange) {
  TWdgTableColumns columns(4);
  columns.Column(3)->SetWidth(99);
  // The column object moves with its width, and its number is reset to its new place.
  columns.Exchange(0, 3);
  EXPECT_EQ(columns.Column(0)->Width(), 99);
  EXPECT_EQ(columns.Column(0)->Number(), 0);
  columns.Delete(1);
  EXPECT_EQ(columns.Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(columns.Column(i)->Number(), i);
  // Asking for a column past the count gives no column rather than an error.
  EXPECT_EQ(columns.Column(3), nullptr);
}

TEST(WdgTableCells, AMarginBelowZeroIsIgnored) {
  TWdgTCColHead head;
  head.SetMargin(-1);
  // The negative value is ignored, and the margin keeps its default of 4.
  EXPECT_EQ(head.Margin(), 4);
}

TEST(WdgTableCells, ACellShowsTheTablesColourUntilItGetsOneOfItsOwn) {
  TWdgTable table;
  TWdgTCColHead head;
  table.SetLockedRowsCell(&head);
  // The table's colour reaches the heading because the heading is the table's locked-rows cell.
  table.SetColor(Qt::cyan);
  EXPECT_EQ(head.Color(), QColor(Qt::cyan));
  // A colour of its own turns off TableColor, and the cell keeps that colour until TableColor is
  // set again.
  head.SetColor(Qt::red);
  EXPECT_FALSE(head.TableColor());
  EXPECT_EQ(head.Color(), QColor(Qt::red));
  head.SetTableColor(true);
  EXPECT_EQ(head.Color(), QColor(Qt::cyan));
}

TEST(WdgTableCells, AttributesLeftAtTheDefaultBecomeCentreLeftAndNormal) {
  TWdgTable table;
  TWdgTCString cell;
  TWdgCellAttributes attrs;
  // Attributes left at their defaults are filled from the cell alone while it belongs to no table.
  cell.CompleteAttributes(1, 1, attrs); // no table: the cell's own defaults
  EXPECT_EQ(attrs.caAdjust, otaCenterLeft);
  EXPECT_EQ(attrs.caAccess, otxNormal);
  table.SetColumnCell(1, &cell);
  // Once the cell is a column's cell, the table's alignment fills the same default.
  table.SetAdjust(otaTopRight);
  cell.CompleteAttributes(1, 1, attrs);
  EXPECT_EQ(attrs.caAdjust, otaTopRight);
}

TEST(WdgTableCells, ACellTakesItsTextColourFromItsTableUntilItHasItsOwn) {
  TWdgTable table;
  TWdgTCString cell;
  table.SetColumnCell(2, &cell);
  // The palette's WindowText is where the table's text colour comes from before SetFontColor is
  // used.
  QPalette colours = table.palette();
  colours.setColor(QPalette::WindowText, Qt::darkGreen);
  table.setPalette(colours);
  auto textColour = [&] {
    TWdgCellAttributes attrs;
    cell.CompleteAttributes(3, 2, attrs);
    return attrs.caFontColor;
  };
  EXPECT_EQ(textColour(), QColor(Qt::darkGreen));
  // A font colour of its own turns TableFont off, so the table's colour no longer reaches the
  // cell.
  cell.SetFontColor(Qt::red);
  EXPECT_FALSE(cell.TableFont());
  EXPECT_EQ(textColour(), QColor(Qt::red));
  table.SetFontColor(Qt::blue); // no longer followed
  EXPECT_EQ(textColour(), QColor(Qt::red));
  cell.SetTableFont(true);
  EXPECT_EQ(textColour(), QColor(Qt::blue));
  // A font of its own keeps the colour the table gave it.
  QFont bold = table.font();
  bold.setBold(true);
  // Setting a font of its own does not change the colour the table gave last, so later table
  // colours are ignored.
  cell.SetFont(bold);
  table.SetFontColor(Qt::magenta);
  EXPECT_EQ(textColour(), QColor(Qt::blue));
  EXPECT_TRUE(cell.Font().bold());
}

TEST(WdgTableCells, ACellPlacedOnSingleCellsHoldsALinkForEachRecord) {
  TWdgTable table;
  TWdgTCString own;
  TWdgCellOverride record;
  record.Cell = &own;
  // Placing a cell in an override record ties it to the table and counts one link for that record.
  table.CellOverrides().SetAttributes(1, 1, record);
  EXPECT_EQ(own.Table(), &table);
  EXPECT_EQ(own.LinkCount(), 1);
  table.CellOverrides().SetAttributes(2, 3, record);
  EXPECT_EQ(own.LinkCount(), 2);
  // Deleting column 3 removes the record at (2, 3) and the link it held.
  table.CellOverrides().DeleteCol(3); // the record goes with its column
  EXPECT_EQ(own.LinkCount(), 1);
  // A default record in place of the last one drops the last link and frees the cell from the
  // table.
  table.CellOverrides().SetAttributes(1, 1, TWdgCellOverride());
  EXPECT_EQ(own.LinkCount(), 0);
  EXPECT_EQ(own.Table(), nullptr);
  // A cell of another table is refused.
  TWdgTable other;
  TWdgTCString theirs;
  other.SetColumnCell(1, &theirs);
  record.Cell = &theirs;
  // The cell already belongs to another table, so the record gets no cell, and the other table's
  // link stays.
  table.CellOverrides().SetAttributes(1, 1, record);
  EXPECT_EQ(table.CellOverrides().GetCellComponent(1, 1), nullptr);
  EXPECT_EQ(theirs.Table(), &other);
  EXPECT_EQ(theirs.LinkCount(), 1);
}

TEST(WdgTableCells, AnEmptyOverrideStoreGivesTheDefaultsAndReportsNothing) {
  TWdgTableCells cells;
  int reports = 0;
  cells.OnChange = [&] { ++reports; };
  // A store with no records gives default attributes for any cell.
  const TWdgCellOverride none = cells.GetAttributes(3, 2);
  EXPECT_TRUE(none.IsDefault());
  // Changes to an empty store move nothing, so OnChange is never called.
  cells.InsertRow(0);
  cells.DeleteCol(1);
  cells.ExchangeRows(1, 2);
  EXPECT_EQ(reports, 0);
}

TEST(WdgTableCells, OverridesMoveWithTheirRowsAndColumns) {
  struct Step {
    const char* name;
    std::function<void(TWdgTableCells&)> act;
    std::pair<int, int> at; // where the record of (2, 3) is afterwards; (-1, -1): gone
  };
  // Each step starts from a fresh store holding one red record at (2, 3). For example, inserting
  // row 1 pushes it to row 3, while inserting row 3 below it leaves it where it is.
  const std::vector<Step> steps{
      {"insert row above", [](TWdgTableCells& c) { c.InsertRow(1); }, {3, 3}},
      {"insert row below", [](TWdgTableCells& c) { c.InsertRow(3); }, {2, 3}},
      {"insert column at it", [](TWdgTableCells& c) { c.InsertCol(3); }, {2, 4}},
      {"delete row above", [](TWdgTableCells& c) { c.DeleteRow(0); }, {1, 3}},
      {"delete its column", [](TWdgTableCells& c) { c.DeleteCol(3); }, {-1, -1}},
      {"exchange rows", [](TWdgTableCells& c) { c.ExchangeRows(2, 7); }, {7, 3}},
      {"exchange columns", [](TWdgTableCells& c) { c.ExchangeCols(0, 3); }, {2, 0}},
  };
  for (const auto& s : steps) {
    TWdgTableCells cells;
    TWdgCellOverride red;
    red.Color = Qt::red;
    cells.SetAttributes(2, 3, red);
    s.act(cells);
    if (s.at.first < 0) {
      EXPECT_EQ(cells.RecordCount(), 0) << s.name;
    } else {
      EXPECT_EQ(cells.GetAttributes(s.at.first, s.at.second).Color, QColor(Qt::red)) << s.name;
      EXPECT_EQ(cells.RecordCount(), 1) << s.name;
    }
  }
}

TEST(WdgTableCells, ForgettingACellComponentDropsRecordsLeftWithNothing) {
  TWdgTableCells cells;
  TWdgTCString a;
  TWdgCellOverride only;
  only.Cell = &a;
  TWdgCellOverride more = only;
  more.Access = otxReadOnly;
  cells.SetAttributes(1, 1, only);
  cells.SetAttributes(1, 2, more);
  // The record holding only the cell is dropped. The one that also sets Access is kept without the
  // cell.
  cells.ForgetCell(&a);
  EXPECT_EQ(cells.RecordCount(), 1);
  EXPECT_EQ(cells.GetCellComponent(1, 2), nullptr);
  EXPECT_EQ(cells.GetAttributes(1, 2).Access, otxReadOnly);
}

namespace {
// Paints one string cell on white and gives the box of the pixels that are not white.
QRect InkOf(const TWdgTCBaseString& cell, const QSize& size, const TWdgCellAttributes& attrs,
            const QString& text) {
  QImage image(size, QImage::Format_RGB32);
  // On a white image any pixel that is not white is ink from the cell.
  image.fill(Qt::white);
  {
    // The painter lives in its own block so painting has ended before the pixels are read.
    QPainter p(&image);
    cell.Paint(p, image.rect(), 1, 1, attrs, &text);
  }
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != QColor(Qt::white).rgb()) ink |= QRect(x, y, 1, 1);
  return ink;
}

// A white background leaves no ink of its own, and a red highlight colour makes the raised copy
// easy to find.
TWdgCellAttributes Plain(TWdgTblAdjust adjust, TWdgTblAccess access = otxNormal) {
  TWdgCellAttributes a;
  a.caAccess = access;
  a.caAdjust = adjust;
  a.caColor = Qt::white;
  a.caFontColor = Qt::black;
  a.caFontHiColor = Qt::red;
  return a;
}
} // namespace

TEST(WdgTableCells, StringCellsPlaceTheirTextByAlignmentAndWrap) {
  struct Case {
    const char* name;
    bool wrap;
    TWdgTblAdjust adjust;
    QString text;
    std::function<bool(const QRect&)> holds;
  };
  const QSize size(120, 40);
  // On a 120 × 40 cell: right-aligned text starts past 90, centred text stays within 40 to 80, and
  // bottom text reaches row 30. Wrapped text starts at the top even with centre-left alignment,
  // and empty text draws nothing.
  const std::vector<Case> cases{
      {"short, right", false, otaCenterRight, "W", [](const QRect& i) { return i.left() > 90; }},
      {"short, centred", false, otaCenter, "W", [](const QRect& i) { return i.left() > 40 && i.right() < 80; }},
      {"bottom", false, otaBottomLeft, "W", [](const QRect& i) { return i.bottom() >= 30; }},
      {"wrapped: from the top", true, otaCenterLeft, "Word word word word word word",
       [](const QRect& i) { return i.top() <= 6 && i.bottom() > 20; }},
      {"empty: nothing", false, otaCenterLeft, "", [](const QRect& i) { return i.isNull(); }},
  };
  for (const auto& c : cases) {
    TWdgTCBaseString cell;
    cell.SetUseWordWrap(c.wrap);
    const QRect ink = InkOf(cell, size, Plain(c.adjust), c.text);
    EXPECT_TRUE(c.holds(ink)) << c.name << " ink " << ink.x() << "," << ink.y() << " "
                              << ink.width() << "x" << ink.height();
  }
}

TEST(WdgTableCells, ASingleLineTextWiderThanItsCellStartsAtTheLeft) {
  const QString text("Wide text that does not fit the cell");
  // Text too wide for the cell must paint exactly as left-aligned text does, whatever alignment is
  // asked for.
  for (auto adjust : {otaCenterRight, otaCenter}) {
    auto shot = [&](TWdgTblAdjust a) {
      QImage image(120, 40, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter p(&image);
      TWdgTCBaseString().Paint(p, image.rect(), 1, 1, Plain(a), &text);
      // The painter is ended before the image is returned and copied.
      p.end();
      return image;
    };
    EXPECT_EQ(shot(adjust), shot(otaCenterLeft)) << int(adjust);
  }
}

TEST(WdgTableCells, AnInvisibleCellShowsNoTextAndARaisedOneHasItsLightCopy) {
  TWdgTCBaseString cell;
  // An invisible cell paints no ink at all.
  EXPECT_TRUE(InkOf(cell, {120, 40}, Plain(otaCenterLeft, otxInvisible), "Text").isNull());
  TWdgCellAttributes raised = Plain(otaCenterLeft);
  // A raised style paints a copy of the text in caFontHiColor, here red, so any red pixel shows
  // the copy was drawn.
  raised.caTextStyle = tsRaised;
  QImage image(120, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    const QString text("Text");
    cell.Paint(p, image.rect(), 1, 1, raised, &text);
  }
  int red = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) red += image.pixelColor(x, y) == QColor(Qt::red);
  EXPECT_GT(red, 0);
}
