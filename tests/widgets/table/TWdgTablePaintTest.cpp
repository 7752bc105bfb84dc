// What the grid paints: the order rows and cells are painted in, the active row's colours
// with otoBrowseRow, and the heading markers of the active column and row.
#include "ProgramGrid.h"
#include "widgets/table/TWdgTCRowHead.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
const QColor kMarker(0, 0, 255), kLocked(255, 255, 0), kActive(255, 0, 0), kAway(0, 160, 0);

void Colour(ProgramGrid& g) {
  TWdgTableColors colors = g.table->Colors();
  colors.Locked = kLocked;
  colors.LockedText = kMarker;
  colors.ActiveFocused = kActive;
  colors.ActiveUnfocused = kAway;
  g.table->SetColors(colors);
}

// The smallest rectangle holding the pixels of that colour inside the area.
QRect InkOf(const QImage& image, const QRect& area, const QColor& colour) {
  QRect ink;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y) == colour) ink |= QRect(x, y, 1, 1);
  return ink;
}

QColor Inside(ProgramGrid& g, int row, int col) {
  const QRect r = g.CellRect(row, col);
  return g.Shot().pixelColor(r.right() - 4, r.bottom() - 4);
}
} // namespace

TEST(WdgTablePaint, EachRowIsEnteredOnceAndPaintedFromItsLastCell) {
  ProgramGrid g(3);
  g.ShowActive();
  std::vector<int> rows, cols;
  g.table->OnEnteringRow = [&](TWdgTable*, int r) { rows.push_back(r); };
  g.table->OnEnteringColumn = [&](TWdgTable*, int c) { cols.push_back(c); };
  const size_t from = g.requests.size();
  g.table->Client()->repaint();
  EXPECT_EQ(rows, std::vector<int>({0, 1, 2, 3}));
  EXPECT_EQ(cols, std::vector<int>({3, 2, 1, 0, 3, 2, 1, 0, 3, 2, 1, 0, 3, 2, 1, 0}));
  std::vector<std::pair<int, int>> painted;
  for (size_t i = from; i < g.requests.size(); ++i) painted.emplace_back(g.requests[i].row, g.requests[i].col);
  ASSERT_EQ(painted.size(), 16u);
  EXPECT_EQ(painted[4], std::make_pair(1, 3));
  EXPECT_EQ(painted[7], std::make_pair(1, 0));
  // A column marked for painting paints that column (and the active cell, which every lock
  // paints again), each row entered once.
  rows.clear();
  QApplication::processEvents();
  g.table->EnableRedraw(false);
  g.table->RepaintColumn(2);
  g.table->EnableRedraw(true);
  const size_t before = g.requests.size();
  QApplication::processEvents();
  painted.clear();
  for (size_t i = before; i < g.requests.size(); ++i) painted.emplace_back(g.requests[i].row, g.requests[i].col);
  const std::vector<std::pair<int, int>> column{{0, 2}, {1, 2}, {1, 1}, {2, 2}, {3, 2}};
  EXPECT_EQ(painted, column);
  EXPECT_EQ(rows, std::vector<int>({0, 1, 2, 3}));
}

TEST(WdgTablePaint, WithBrowseRowTheActiveRowsLockedCellsShowTheActiveColourToo) {
  ProgramGrid g(3);
  Colour(g);
  g.table->SetOptions(otoBrowseRow);
  g.ShowActive();
  ProgramGrid::Key(Qt::Key_Down);
  for (int col : {0, 1, 2, 3}) EXPECT_EQ(Inside(g, 2, col), kActive) << col;
  EXPECT_EQ(Inside(g, 1, 0), kLocked);
  EXPECT_EQ(Inside(g, 0, 2), kLocked);
  EXPECT_EQ(Inside(g, 3, 2), g.table->Color());
  g.after->setFocus();
  QApplication::processEvents();
  for (int col : {0, 2}) EXPECT_EQ(Inside(g, 2, col), kAway) << col;
}

TEST(WdgTablePaint, TheActiveColumnsMarkerStandsWhereTheHeadingsAlignmentAndMarginSay) {
  // The heading of column 1 is 150 x 30; inside its raised frame 148 x 28 from (145, 1):
  // a triangle of 9 pixels (a third of 28), 6 pixels (the margin) from the edges named.
  const struct {
    TWdgTblAdjust adjust;
    QPoint corner;
  } cases[] = {
      {otaTopLeft, {151, 7}},     {otaCenterLeft, {151, 10}}, {otaCenter, {214, 10}},
      {otaBottomRight, {278, 14}}, {otaTopRight, {278, 7}},   {otaBottomCenter, {214, 14}},
  };
  for (const auto& c : cases) {
    ProgramGrid g(3);
    Colour(g);
    g.head->SetShowActiveCol(true);
    g.head->SetMargin(6);
    g.head->SetAdjust(c.adjust);
    g.ShowActive();
    const QRect ink = InkOf(g.Shot(), g.CellRect(0, 1), kMarker);
    EXPECT_EQ(ink.topLeft(), c.corner) << int(c.adjust);
    EXPECT_EQ(ink.width(), 10) << int(c.adjust);
    EXPECT_EQ(ink.height(), 10) << int(c.adjust);
  }
}

TEST(WdgTablePaint, TheActiveRowsMarkerPointsRightAndIsPlacedAlike) {
  ProgramGrid g(3);
  Colour(g);
  auto* rowHead = new TWdgTCRowHead(&g);
  rowHead->SetShowActiveRow(true);
  rowHead->SetMargin(6);
  rowHead->SetAdjust(otaCenterRight);
  g.table->SetColumnCell(0, rowHead);
  g.ShowActive();
  ProgramGrid::Key(Qt::Key_Down);
  // Row 2's locked cell is 144 x 30 at y 60; inside its frame 142 x 28 from (1, 61): 9 pixels
  // (a third of 28, less than 142 - 8) with its right side 6 pixels from the right edge.
  const QImage image = g.Shot();
  const QRect ink = InkOf(image, g.CellRect(2, 0), kMarker);
  EXPECT_EQ(ink.topLeft(), QPoint(128, 70));
  EXPECT_EQ(ink.size(), QSize(10, 10));
  EXPECT_EQ(image.pixelColor(137, 74), kMarker); // the point, halfway down
  EXPECT_NE(image.pixelColor(137, 71), kMarker);
  EXPECT_NE(InkOf(image, g.CellRect(1, 0), kMarker), QRect(128, 40, 10, 10)); // row 1 shows "1"
}
