// Moving the active cell by pages across the columns.
#include "ProgramGrid.h"
#include "widgets/core/WdgCommandCodes.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
// Six columns 100 wide in a client area 408 wide: columns 0 (locked) to 4 show, the fifth cut
// off; scrolling stops at LeftCol 3, where 0, 3, 4 and 5 fill 400 pixels.
void MakeSixColumns(ProgramGrid& g) {
  g.table->SetColCount(6);
  for (int c = 0; c < 6; ++c) {
    g.table->Columns().Column(c)->SetWidth(100);
    g.table->SetColumnCell(c, g.cell);
  }
  g.table->setFixedSize(412, 200);
}
} // namespace

TEST(WdgTableNavigation, PageRightAndLeftKeepTheActiveCellsPlaceOnTheScreen) {
  ProgramGrid g(3);
  MakeSixColumns(g);
  g.ShowActive();
  ASSERT_EQ(g.table->Client()->width(), 408);
  EXPECT_EQ(g.table->MaxLeftCol(), 3);
  g.table->SetActiveCol(2);
  std::vector<std::tuple<quint16, int, int>> moving;
  g.table->OnActiveCellMoving = [&](TWdgTable*, quint16 c, int& r, int& col) { moving.emplace_back(c, r, col); };
  const int x = g.CellRect(1, 2).left();
  ProgramGrid::Key(Qt::Key_Right, Qt::ControlModifier); // the Grid table's page right
  EXPECT_EQ(g.table->LeftCol(), 3);
  EXPECT_EQ(g.table->ActiveCol(), 4);
  EXPECT_EQ(g.CellRect(1, 4).left(), x);
  ProgramGrid::Key(Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(g.table->LeftCol(), 1);
  EXPECT_EQ(g.table->ActiveCol(), 2);
  const decltype(moving) expected{{ccPageRight, 1, 4}, {ccPageLeft, 1, 2}};
  EXPECT_EQ(moving, expected);
  ProgramGrid::Key(Qt::Key_Home);
  moving.clear();
  ProgramGrid::Key(Qt::Key_Left, Qt::ControlModifier); // already at the first column
  EXPECT_TRUE(moving.empty());
  EXPECT_EQ(g.table->ActiveCol(), 1);
}

TEST(WdgTableNavigation, PageRightFromTheLastColumnShownStepsOnAndPagesNoFurtherThanTheEnd) {
  ProgramGrid g(3);
  MakeSixColumns(g);
  g.ShowActive();
  g.table->SetActiveCol(4); // the last column listed, cut off at the right
  EXPECT_EQ(g.table->LeftCol(), 2); // made whole
  ProgramGrid::Key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(g.table->LeftCol(), 3);
  EXPECT_EQ(g.table->ActiveCol(), 5);
  ProgramGrid::Key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(g.table->ActiveCol(), 5);
}
