// The grid's structure and scrolling: several locked rows and columns, the options made
// consistent, the scroll bars and the border.
#include "ProgramGrid.h"
#include "widgets/core/WdgCommandCodes.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Six columns 100 wide, 30 rows: more than the window shows either way.
void MakeWide(ProgramGrid& g) {
  // Every column gets the same `g.cell`, so each of the six columns holds its own link to that one
  // cell.
  g.table->SetColCount(6);
  for (int c = 0; c < 6; ++c) {
    g.table->Columns().Column(c)->SetWidth(100);
    g.table->SetColumnCell(c, g.cell);
  }
}
} // namespace

TEST(WdgTableLayout, TwoLockedRowsAndColumnsStayInPlaceAndNeverHoldTheActiveCell) {
  ProgramGrid g(30, QSize(400, 300));
  MakeWide(g);
  // Each `OnActiveCellMoving` call is recorded as its command code, row and column. The first call
  // is expected to carry `ccNone`, because the move comes from setting the locked counts and not
  // from a key.
  std::vector<std::tuple<quint16, int, int>> moving;
  g.table->OnActiveCellMoving = [&](TWdgTable*, quint16 c, int& r, int& col) { moving.emplace_back(c, r, col); };
  g.table->SetLockedRows(2);
  g.table->SetLockedCols(2);
  EXPECT_EQ(g.table->LockedRows(), 2);
  EXPECT_EQ(g.table->LockedCols(), 2);
  EXPECT_EQ(g.Active(), std::make_pair(2, 2)); // moved off the rows and columns now locked
  EXPECT_EQ(g.table->TopRow(), 2);
  EXPECT_EQ(g.table->LeftCol(), 2);
  ASSERT_FALSE(moving.empty());
  EXPECT_EQ(std::get<0>(moving.front()), ccNone);
  g.ShowActive();
  // Ctrl+End goes to the last row, then End goes to the last column, which is 5 for six columns
  // numbered 0 to 5.
  ProgramGrid::Key(Qt::Key_End, Qt::ControlModifier);
  ProgramGrid::Key(Qt::Key_End);
  EXPECT_EQ(g.Active(), std::make_pair(30, 5));
  EXPECT_GT(g.table->TopRow(), 2);
  EXPECT_GT(g.table->LeftCol(), 2);
  // The two heading rows and the two locked columns are still at the top and the left.
  EXPECT_EQ(g.CellRect(0, 0), QRect(0, 0, 100, 30));
  // Column 0 is 100 wide and row 0 is 30 high, so the locked cell (1,1) starts at (100,30) however
  // far the table has scrolled.
  EXPECT_EQ(g.CellRect(1, 1), QRect(100, 30, 100, 30));
  EXPECT_EQ(g.CellRect(1, 5).top(), 30);
  EXPECT_EQ(g.CellRect(30, 1).left(), 100);
  // The first scrolled cell starts just past the two locked columns (2×100 = 200) and the two
  // locked rows (2×30 = 60).
  EXPECT_EQ(g.CellRect(g.table->TopRow(), g.table->LeftCol()).topLeft(), QPoint(200, 60));
  int row = -1, col = -1;
  // The point (150,45) lies in column 1 (100 to 200) and row 1 (30 to 60).
  EXPECT_EQ(g.table->HitTest(QPoint(150, 45), row, col), 1); // a locked cell
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(1, 1));
  // Ctrl+Home goes to the first scrollable row, 2, and keeps column 5. Home then goes to the first
  // scrollable column, 2.
  ProgramGrid::Key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(g.Active(), std::make_pair(2, 5));
  ProgramGrid::Key(Qt::Key_Home);
  EXPECT_EQ(g.Active(), std::make_pair(2, 2));
  // From (2,2), Up and Left stop there, because the active cell cannot enter a locked row or
  // column.
  ProgramGrid::Key(Qt::Key_Up);
  ProgramGrid::Key(Qt::Key_Left);
  EXPECT_EQ(g.Active(), std::make_pair(2, 2));
  // Both headings show the heading cell; a click on either reports its own row.
  std::vector<std::pair<int, int>> clicks;
  g.table->OnLockedCellClick = [&](TWdgTable*, int r, int c) { clicks.emplace_back(r, c); };
  g.Click(g.At(1, 3));
  g.Click(g.At(0, 3));
  const std::vector<std::pair<int, int>> expected{{1, 3}, {0, 3}};
  EXPECT_EQ(clicks, expected);
}

TEST(WdgTableLayout, LockedCountsThatCannotBeAreIgnored) {
  ProgramGrid g(3);
  // With 3 rows the row limit is 4. A negative count, or one that reaches or passes the limit,
  // leaves the default of 1.
  for (int rows : {-1, 4, 9}) {
    g.table->SetLockedRows(rows);
    EXPECT_EQ(g.table->LockedRows(), 1) << rows;
  }
  for (int cols : {-2, 4}) {
    g.table->SetLockedCols(cols);
    EXPECT_EQ(g.table->LockedCols(), 1) << cols;
  }
  g.table->SetLockedRows(3); // below the row limit of 4
  EXPECT_EQ(g.table->LockedRows(), 3);
  // Three locked rows leave row 3 as the only row the active cell may hold.
  EXPECT_EQ(g.table->ActiveRow(), 3);
}

TEST(WdgTableLayout, ALockedColumnCountOverTheActiveColumnMovesItToTheFirstScrollableOne) {
  ProgramGrid g(3, QSize(350, 300));
  MakeWide(g);
  g.ShowActive();
  g.table->SetLeftCol(3);
  g.table->SetActiveCol(3);
  ASSERT_EQ(g.table->LeftCol(), 3);
  g.table->SetLockedCols(3); // the active column 3 is no longer below the count
  EXPECT_EQ(g.table->LeftCol(), 3);
  EXPECT_EQ(g.table->ActiveCol(), 3);
  // A count of 4 now covers column 3, so both the left column and the active column move to 4.
  g.table->SetLockedCols(4);
  EXPECT_EQ(g.table->LeftCol(), 4);
  EXPECT_EQ(g.table->ActiveCol(), 4);
}

TEST(WdgTableLayout, OptionsAreMadeConsistentWhenTheyAreSet) {
  // Each case is set on a fresh grid. The cases show these rules: browse-row or always-editing
  // adds no-resizing and no-selection and drops the selection kinds; no-selection drops
  // drag-select and row or column selection; selecting rows or columns drops row and column moves;
  // options that do not clash are kept.
  const struct {
    TWdgTblOptionSet given, kept;
  } cases[] = {
      {otoBrowseRow | otoMouseDragSelect | otoRowSelection,
       otoBrowseRow | otoNoRowResizing | otoNoColResizing | otoNoSelection},
      {otoAlwaysEditing | otoColSelection, otoAlwaysEditing | otoNoRowResizing | otoNoColResizing | otoNoSelection},
      {otoNoSelection | otoMouseDragSelect | otoColSelection | otoAllowColMoves, otoNoSelection | otoAllowColMoves},
      {otoRowSelection | otoAllowRowMoves | otoColSelection | otoAllowColMoves, otoRowSelection | otoColSelection},
      {otoAllowRowMoves | otoAllowColMoves | otoThumbTrack | otoTabToArrow,
       otoAllowRowMoves | otoAllowColMoves | otoThumbTrack | otoTabToArrow},
  };
  for (const auto& c : cases) {
    ProgramGrid g(3);
    g.table->SetOptions(c.given);
    EXPECT_EQ(g.table->Options(), c.kept) << c.given.toInt();
  }
}

TEST(WdgTableLayout, SettingTheOptionsDropsTheSelection) {
  ProgramGrid g(4);
  g.ShowActive();
  ProgramGrid::Key(Qt::Key_Down, Qt::ShiftModifier);
  ASSERT_TRUE(g.table->IsCellSelected(1, 1));
  // Setting any options clears the selection and its anchor.
  g.table->SetOptions(otoTabToArrow);
  EXPECT_FALSE(g.table->HaveSelection());
  EXPECT_FALSE(g.table->IsCellSelected(1, 1));
  ProgramGrid::Key(Qt::Key_Down, Qt::ShiftModifier); // the anchor is the active cell again
  EXPECT_TRUE(g.table->IsCellSelected(2, 1));
  EXPECT_TRUE(g.table->IsCellSelected(3, 1));
  EXPECT_FALSE(g.table->IsCellSelected(1, 1));
}

TEST(WdgTableLayout, ScrollBarsShowOnlyWhereTheTableMayScrollAndHasSomewhereToGo) {
  ProgramGrid g(40, QSize(500, 300));
  g.ShowActive();
  QScrollBar* v = g.table->VerticalScrollBar();
  QScrollBar* h = g.table->HorizontalScrollBar();
  EXPECT_TRUE(v->isVisible());
  EXPECT_TRUE(h->isVisible());
  // The client height is kept so the test can check that it grows once the horizontal bar is
  // hidden.
  const int height = g.table->Client()->height();
  g.table->SetScrollBars(TWdgScrollBars::Vertical);
  EXPECT_TRUE(v->isVisible());
  EXPECT_FALSE(h->isVisible());
  EXPECT_GT(g.table->Client()->height(), height);
  g.table->SetScrollBars(TWdgScrollBars::None);
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(g.table->Client()->size(), g.table->size() - QSize(4, 4)); // all but the border
  // Without a bar the keys still scroll, as far as the last row allows.
  ProgramGrid::Key(Qt::Key_End, Qt::ControlModifier);
  // The top row stops at `MaxTopRow`, so the last row is in view without scrolling beyond it.
  EXPECT_EQ(g.table->TopRow(), g.table->MaxTopRow());
  EXPECT_GT(g.table->TopRow(), 1);
  // Three rows fit into the default size, so neither bar shows, although both are allowed.
  ProgramGrid small(3);
  small.ShowActive();
  EXPECT_FALSE(small.table->VerticalScrollBar()->isVisible());
  EXPECT_FALSE(small.table->HorizontalScrollBar()->isVisible());
}

TEST(WdgTableLayout, WithoutABorderTheClientAreaFillsTheTable) {
  ProgramGrid g(3);
  g.ShowActive();
  EXPECT_EQ(g.table->BorderStyle(), TWdgBorderStyle::Single);
  // A single border takes 2 pixels on each side.
  EXPECT_EQ(g.table->Client()->geometry(), g.table->rect().adjusted(2, 2, -2, -2));
  g.table->SetBorderStyle(TWdgBorderStyle::None);
  EXPECT_EQ(g.table->Client()->geometry(), g.table->rect());
  EXPECT_EQ(g.CellRect(1, 1).left(), 144);
}

TEST(WdgTableLayout, TheThumbMovesTheTableWhileDraggedOnlyWithThumbTrack) {
  // Without `otoThumbTrack`, dragging the thumb leaves the top row at 1 until release. With it,
  // the table follows the thumb. Either way, the release at 12 sets both the top row and the bar's
  // value to 12.
  for (bool track : {false, true}) {
    ProgramGrid g(40, QSize(500, 300));
    if (track) g.table->SetOptions(otoThumbTrack);
    g.ShowActive();
    QScrollBar* v = g.table->VerticalScrollBar();
    v->setSliderDown(true);
    v->setSliderPosition(10);
    EXPECT_EQ(g.table->TopRow(), track ? 10 : 1) << track;
    v->setSliderPosition(12);
    v->setSliderDown(false);
    EXPECT_EQ(g.table->TopRow(), 12) << track;
    EXPECT_EQ(v->value(), 12) << track;
  }
}

TEST(WdgTableLayout, TheScrollBarsArrowsAndPagesScrollWithoutMovingTheActiveCell) {
  ProgramGrid g(40, QSize(500, 300));
  g.ShowActive();
  QScrollBar* v = g.table->VerticalScrollBar();
  // One step moves the top row from 1 to 2. A page down followed by a page up returns to 2, and
  // the active cell stays at (1,1) throughout.
  v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(g.table->TopRow(), 2);
  EXPECT_EQ(v->value(), 2);
  v->triggerAction(QAbstractSlider::SliderPageStepAdd);
  const int top = g.table->TopRow();
  EXPECT_GT(top, 2);
  v->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(g.table->TopRow(), 2);
  EXPECT_EQ(g.Active(), std::make_pair(1, 1));
}

TEST(WdgTableLayout, PastSixteenThousandRowsTheVerticalBarCountsInSteps) {
  ProgramGrid g(20000, QSize(500, 300)); // row limit 20001
  g.ShowActive();
  QScrollBar* v = g.table->VerticalScrollBar();
  const int m = g.table->MaxTopRow();
  ASSERT_GT(m, 16384);
  EXPECT_EQ(v->minimum(), 1);
  // Past 16384 rows the bar's range is divided by `m / 1024 + 1`.
  EXPECT_EQ(v->maximum(), m / (m / 1024 + 1));
  const int f = 20001 / 1024 + 1; // 20
  // At the thumb's maximum the top row is exactly `m`, not the maximum times the step.
  v->setSliderPosition(v->maximum()); // the thumb at the end: the last row, as far as it goes
  EXPECT_EQ(g.table->TopRow(), m);
  // The thumb at 100 sets the top row to 20 × 100 = 2000. The bar then reads back 2000 / (20001 /
  // 1024) = 2000 / 19 = 105 in integer division.
  v->setSliderPosition(100);
  EXPECT_EQ(g.table->TopRow(), f * 100);
  EXPECT_EQ(v->value(), f * 100 / (20001 / 1024));
}
