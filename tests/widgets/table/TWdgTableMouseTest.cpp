// The grid's mouse: heading clicks, selecting with Ctrl and Shift, dragging past the edge,
// the cursors over the headings and sizing the locked rows and columns.
#include "ProgramGrid.h"
#include "widgets/core/WdgCommandCodes.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {
std::pair<int, int> ActiveOf(const ProgramGrid& g) { return {g.table->ActiveRow(), g.table->ActiveCol()}; }

// The selected cells among rows 1..4 and columns 1..3, as "row,col" words.
QString Selected(const ProgramGrid& g) {
  QStringList cells;
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 3; ++c)
      if (g.table->IsCellSelected(r, c)) cells << QStringLiteral("%1,%2").arg(r).arg(c);
  return cells.join(QLatin1Char(' '));
}
} // namespace

TEST(WdgTableMouse, AHeadingClickWithoutTheSelectionOptionsSelectsAndMovesNothing) {
  ProgramGrid g(3);
  g.ShowActive();
  int moving = 0, changed = 0;
  std::vector<std::pair<int, int>> clicks;
  g.table->OnActiveCellMoving = [&](TWdgTable*, quint16, int&, int&) { ++moving; };
  g.table->OnActiveCellChanged = [&](TWdgTable*, int, int) { ++changed; };
  g.table->OnLockedCellClick = [&](TWdgTable*, int r, int c) { clicks.emplace_back(r, c); };
  g.Click(g.At(0, 2));
  g.Click(g.At(2, 0));
  EXPECT_EQ(ActiveOf(g), std::make_pair(1, 1));
  EXPECT_FALSE(g.table->HaveSelection());
  EXPECT_EQ(moving, 0);
  EXPECT_EQ(changed, 0);
  const std::vector<std::pair<int, int>> expected{{0, 2}, {2, 0}};
  EXPECT_EQ(clicks, expected);
  // An open edit ends, kept, before the click counts.
  ProgramGrid::Type("K");
  g.Click(g.At(0, 3));
  EXPECT_FALSE(g.table->IsEditing());
  EXPECT_EQ(g.programs[0].id, "K");
}

TEST(WdgTableMouse, RowHeadingsAddTheirRowsAndTheCornerSelectsEverythingWithBothOptions) {
  ProgramGrid g(4);
  g.table->SetOptions(otoRowSelection);
  g.ShowActive();
  g.Click(g.At(1, 0));
  g.Click(g.At(3, 0));
  EXPECT_EQ(Selected(g), "1,1 1,2 1,3 3,1 3,2 3,3"); // the earlier row stays selected
  g.Click(g.At(0, 0)); // one option alone: the corner selects nothing
  EXPECT_FALSE(g.table->IsCellSelected(2, 2));
  g.table->SetOptions(otoRowSelection | otoColSelection);
  g.Click(g.At(0, 0));
  EXPECT_EQ(Selected(g), "1,1 1,2 1,3 2,1 2,2 2,3 3,1 3,2 3,3 4,1 4,2 4,3");
  EXPECT_EQ(ActiveOf(g), std::make_pair(1, 1));
}

TEST(WdgTableMouse, CtrlClickAddsACellOrTakesASelectedOneAway) {
  ProgramGrid g(5);
  g.ShowActive();
  ProgramGrid::Key(Qt::Key_Down, Qt::ShiftModifier);
  ASSERT_EQ(Selected(g), "1,1 2,1");
  g.Click(g.At(4, 2), Qt::ControlModifier);
  EXPECT_EQ(Selected(g), "1,1 2,1 4,2");
  EXPECT_EQ(ActiveOf(g), std::make_pair(4, 2));
  g.Click(g.At(1, 1), Qt::ControlModifier);
  EXPECT_EQ(Selected(g), "2,1 4,2");
  g.Click(g.At(3, 3), Qt::ShiftModifier); // from the anchor (1,1), in place of the rest
  EXPECT_EQ(Selected(g), "1,1 1,2 1,3 2,1 2,2 2,3 3,1 3,2 3,3");
  g.Click(g.At(2, 2)); // a plain click drops the selection
  EXPECT_EQ(Selected(g), "");
}

TEST(WdgTableMouse, CtrlDragAddsARangeAndFromASelectedCellTakesOneAway) {
  ProgramGrid g(5);
  g.table->SetOptions(otoMouseDragSelect);
  g.ShowActive();
  g.Press(g.At(2, 1)); // not the active cell, which a click would edit
  g.DragTo(g.At(3, 1));
  g.Release(g.At(3, 1));
  ASSERT_EQ(Selected(g), "2,1 3,1");
  g.Press(g.At(1, 3), Qt::ControlModifier);
  g.DragTo(g.At(3, 3), Qt::ControlModifier);
  g.Release(g.At(3, 3), Qt::ControlModifier);
  EXPECT_EQ(Selected(g), "1,3 2,1 2,3 3,1 3,3");
  g.Press(g.At(2, 3), Qt::ControlModifier); // selected: the range now deselects
  g.DragTo(g.At(3, 3), Qt::ControlModifier);
  g.Release(g.At(3, 3), Qt::ControlModifier);
  EXPECT_EQ(Selected(g), "1,3 2,1 3,1");
  g.Press(g.At(4, 2)); // without Ctrl the range takes the selection's place
  g.DragTo(g.At(4, 3));
  g.Release(g.At(4, 3));
  EXPECT_EQ(Selected(g), "4,2 4,3");
}

TEST(WdgTableMouse, DraggingPastTheEdgeScrollsARowAMoveAndSelectsOnTheWay) {
  ProgramGrid g(40, QSize(500, 300));
  g.table->SetOptions(otoMouseDragSelect);
  g.ShowActive();
  const int height = g.table->Client()->height();
  const int below = height + 20, x = g.At(2, 1).x();
  int whole = 1; // the last row shown whole
  while (!g.CellRect(whole + 1, 1).isNull() && g.CellRect(whole + 1, 1).bottom() < height) ++whole;
  g.Press(g.At(2, 1));
  g.DragTo(QPoint(x, below));
  EXPECT_EQ(g.table->ActiveRow(), whole + 1);
  const int top = g.table->TopRow();
  for (int move = 1; move <= 5; ++move) {
    g.DragTo(QPoint(x, below + move % 2)); // the mouse hardly moves
    EXPECT_EQ(g.table->ActiveRow(), whole + 1 + move) << move;
    EXPECT_EQ(g.table->TopRow(), top + move) << move;
    EXPECT_LT(g.CellRect(g.table->ActiveRow(), 1).bottom(), height) << move; // shown whole
  }
  const int active = g.table->ActiveRow();
  for (int row = 2; row <= active; ++row) EXPECT_TRUE(g.table->IsCellSelected(row, 1)) << row;
  EXPECT_FALSE(g.table->IsCellSelected(1, 1));
  // Over the headings, and above the cells, it steps back a row a move.
  g.DragTo(QPoint(x, 5));
  EXPECT_EQ(g.table->ActiveRow(), active - 1);
  g.DragTo(QPoint(x, -10));
  EXPECT_EQ(g.table->ActiveRow(), active - 2);
  g.Release(QPoint(x, -10));
  EXPECT_FALSE(g.table->IsCellSelected(active, 1));
  EXPECT_TRUE(g.table->IsCellSelected(active - 2, 1));
  // Past the right edge it steps a column a move, up to the last one.
  const int row = g.table->ActiveRow(), right = g.table->Client()->width() + 5;
  g.Press(g.At(row, 2)); // Last Sent, cut off at the right: the click brings it whole
  EXPECT_LT(g.CellRect(row, 2).right(), g.table->Client()->width());
  g.DragTo(QPoint(right, 40));
  EXPECT_EQ(g.table->ActiveCol(), 3);
  g.DragTo(QPoint(right + 1, 40));
  EXPECT_EQ(g.table->ActiveCol(), 3);
  g.Release(QPoint(right + 1, 40));
  EXPECT_TRUE(g.table->IsCellSelected(row, 2));
  EXPECT_TRUE(g.table->IsCellSelected(row, 3));
}

TEST(WdgTableMouse, TheCursorShowsWhereAHeadingMovesAndWhereAnEdgeSizes) {
  ProgramGrid g(3);
  g.ShowActive();
  auto cursorAt = [&](QPoint at) {
    g.Hover(at);
    return g.table->Client()->cursor();
  };
  EXPECT_EQ(cursorAt(g.At(0, 2)).shape(), Qt::ArrowCursor); // headings that do not move
  g.table->SetOptions(otoAllowColMoves | otoAllowRowMoves);
  const QCursor column = cursorAt(g.At(0, 2)), row = cursorAt(g.At(2, 0));
  EXPECT_EQ(column.shape(), Qt::BitmapCursor);
  EXPECT_EQ(row.shape(), Qt::BitmapCursor);
  EXPECT_NE(column.pixmap().toImage(), row.pixmap().toImage());
  EXPECT_EQ(cursorAt(g.At(2, 2)).shape(), Qt::ArrowCursor); // a cell
  EXPECT_EQ(cursorAt(g.At(0, 0)).shape(), Qt::ArrowCursor); // the corner moves nothing
  const QRect heading = g.CellRect(0, 2);
  EXPECT_EQ(cursorAt(QPoint(heading.right() - 1, heading.center().y())).shape(), Qt::SplitHCursor);
  g.table->SetOptions(otoAllowColMoves | otoNoColResizing);
  EXPECT_EQ(cursorAt(QPoint(heading.right() - 1, heading.center().y())).shape(), Qt::BitmapCursor);
  g.after->setFocus(); // a grid without the focus shows the plain cursor
  QApplication::processEvents();
  EXPECT_EQ(cursorAt(g.At(0, 2)).shape(), Qt::ArrowCursor);
}

TEST(WdgTableMouse, TheHeadingRowAndTheLockedColumnAreSizedInTheCorner) {
  ProgramGrid g(3);
  g.ShowActive();
  const QRect corner = g.CellRect(0, 0);
  const QPoint rowEdge(corner.center().x(), corner.bottom());
  g.Hover(rowEdge);
  EXPECT_EQ(g.table->Client()->cursor().shape(), Qt::SplitVCursor);
  g.Press(rowEdge);
  g.DragTo(QPoint(rowEdge.x(), 50));
  g.Release(QPoint(rowEdge.x(), 50));
  EXPECT_EQ(g.table->Rows().GetRow(0).Height, 50);
  EXPECT_EQ(g.CellRect(1, 1).top(), 50);
  const QPoint colEdge(corner.right(), 20);
  g.Hover(colEdge);
  EXPECT_EQ(g.table->Client()->cursor().shape(), Qt::SplitHCursor);
  g.Press(colEdge);
  g.DragTo(QPoint(200, 20));
  g.Release(QPoint(200, 20));
  EXPECT_EQ(g.table->Columns().Column(0)->Width(), 200);
  EXPECT_EQ(g.CellRect(1, 1).left(), 200);
  EXPECT_EQ(ActiveOf(g), std::make_pair(1, 1));
}
