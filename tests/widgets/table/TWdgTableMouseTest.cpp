// The grid's mouse: heading clicks, selecting with Ctrl and Shift, dragging past the edge,
// the cursors over the headings and sizing the locked rows and columns.
#include "ProgramGrid.h"
#include "widgets/TWdgDragShow.h"
#include "widgets/core/WdgCommandCodes.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The selected cells among rows 1..4 and columns 1..3, as "row,col" words.
QString SelectedCells(const ProgramGrid& g) {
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
  EXPECT_EQ(g.Active(), std::make_pair(1, 1));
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
  EXPECT_EQ(SelectedCells(g), "1,1 1,2 1,3 3,1 3,2 3,3"); // the earlier row stays selected
  g.Click(g.At(0, 0)); // one option alone: the corner selects nothing
  EXPECT_FALSE(g.table->IsCellSelected(2, 2));
  g.table->SetOptions(otoRowSelection | otoColSelection);
  g.Click(g.At(0, 0));
  EXPECT_EQ(SelectedCells(g), "1,1 1,2 1,3 2,1 2,2 2,3 3,1 3,2 3,3 4,1 4,2 4,3");
  EXPECT_EQ(g.Active(), std::make_pair(1, 1));
}

TEST(WdgTableMouse, CtrlClickAddsACellOrTakesASelectedOneAway) {
  ProgramGrid g(5);
  g.ShowActive();
  ProgramGrid::Key(Qt::Key_Down, Qt::ShiftModifier);
  ASSERT_EQ(SelectedCells(g), "1,1 2,1");
  g.Click(g.At(4, 2), Qt::ControlModifier);
  EXPECT_EQ(SelectedCells(g), "1,1 2,1 4,2");
  EXPECT_EQ(g.Active(), std::make_pair(4, 2));
  g.Click(g.At(1, 1), Qt::ControlModifier);
  EXPECT_EQ(SelectedCells(g), "2,1 4,2");
  g.Click(g.At(3, 3), Qt::ShiftModifier); // from the anchor (1,1), in place of the rest
  EXPECT_EQ(SelectedCells(g), "1,1 1,2 1,3 2,1 2,2 2,3 3,1 3,2 3,3");
  g.Click(g.At(2, 2)); // a plain click drops the selection
  EXPECT_EQ(SelectedCells(g), "");
}

TEST(WdgTableMouse, CtrlDragAddsARangeAndFromASelectedCellTakesOneAway) {
  ProgramGrid g(5);
  g.table->SetOptions(otoMouseDragSelect);
  g.ShowActive();
  g.Press(g.At(2, 1)); // not the active cell, which a click would edit
  g.DragTo(g.At(3, 1));
  g.Release(g.At(3, 1));
  ASSERT_EQ(SelectedCells(g), "2,1 3,1");
  g.Press(g.At(1, 3), Qt::ControlModifier);
  g.DragTo(g.At(3, 3), Qt::ControlModifier);
  g.Release(g.At(3, 3), Qt::ControlModifier);
  EXPECT_EQ(SelectedCells(g), "1,3 2,1 2,3 3,1 3,3");
  g.Press(g.At(2, 3), Qt::ControlModifier); // selected: the range now deselects
  g.DragTo(g.At(3, 3), Qt::ControlModifier);
  g.Release(g.At(3, 3), Qt::ControlModifier);
  EXPECT_EQ(SelectedCells(g), "1,3 2,1 3,1");
  g.Press(g.At(4, 2)); // without Ctrl the range takes the selection's place
  g.DragTo(g.At(4, 3));
  g.Release(g.At(4, 3));
  EXPECT_EQ(SelectedCells(g), "4,2 4,3");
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
  EXPECT_EQ(g.Active(), std::make_pair(1, 1));
}

TEST(WdgTableMouse, ARowOrColumnSizedWithTheMouseIsNeverBelowSixPixels) {
  for (bool columns : {true, false}) {
    ProgramGrid g(3);
    g.ShowActive();
    // A column's right edge in the heading row, a row's bottom edge in the locked column.
    const QRect cell = columns ? g.CellRect(0, 1) : g.CellRect(1, 0);
    const QPoint from = columns ? QPoint(cell.right(), cell.center().y()) : QPoint(cell.center().x(), cell.bottom());
    const QPoint to = from - (columns ? QPoint(148, 0) : QPoint(0, 28));
    g.Hover(from);
    EXPECT_EQ(g.table->Client()->cursor().shape(), columns ? Qt::SplitHCursor : Qt::SplitVCursor);
    g.Press(from);
    g.DragTo(to);
    g.Release(to);
    if (columns) {
      EXPECT_EQ(g.table->Columns().Column(1)->Width(), 6);
      EXPECT_EQ(g.CellRect(1, 1).width(), 6);
    } else {
      EXPECT_EQ(g.table->Rows().GetRow(1).Height, 6);
      EXPECT_EQ(g.CellRect(1, 1).height(), 6);
      EXPECT_EQ(g.table->Rows().GetRow(2).Height, 30);
    }
    EXPECT_EQ(g.Active(), std::make_pair(1, 1)); // sizing moves nothing else
  }
}

TEST(WdgTableMouse, MovingTheThirdColumnOntoTheFirstMakesTheFormerFirstTheSecond) {
  ProgramGrid g(3);
  g.table->SetOptions(otoAllowColMoves);
  g.ShowActive();
  std::vector<std::tuple<int, int, TWdgTblActions>> changes;
  g.table->OnColumnsChanged = [&](TWdgTable*, int a, int b, TWdgTblActions act) {
    changes.emplace_back(a, b, act);
  };
  // Drag the "Last Saved" heading onto "Program ID".
  const QPoint from = g.CellRect(0, 3).topLeft() + QPoint(50, 15);
  const QPoint to = g.CellRect(0, 1).topLeft() + QPoint(50, 15);
  g.Hover(from);
  g.Press(from);
  ASSERT_NE(g.table->DragShow(), nullptr);
  EXPECT_TRUE(g.table->DragShow()->Shown());
  g.DragTo(to);
  // The picture follows the mouse, keeping the point it was taken at under it.
  EXPECT_EQ(g.table->DragShow()->Rect().left(), g.table->Client()->mapToGlobal(QPoint(to.x() - 50, 0)).x());
  g.Release(to);
  EXPECT_EQ(g.table->DragShow(), nullptr);
  EXPECT_EQ(g.head->Headings(),
            QStringList({"Program Name", "Last Saved", "Program ID", "Last Sent"}));
  EXPECT_EQ(g.table->Columns().Column(1)->Width(), 220);
  EXPECT_EQ(g.table->Columns().Column(2)->Width(), 150);
  EXPECT_EQ(g.CellRect(1, 2).width(), 150);
  EXPECT_EQ(g.Active(), std::make_pair(1, 2)); // the active cell went with its column
  const decltype(changes) expected{{2, 3, taExchanged}, {1, 2, taExchanged}};
  EXPECT_EQ(changes, expected);
}

TEST(WdgTableMouse, ColumnsMoveOnlyWhenTheOptionsAllowIt) {
  ProgramGrid g(3);
  g.table->SetOptions(otoAllowColMoves | otoColSelection);
  EXPECT_FALSE(g.table->Options() & otoAllowColMoves);
  g.ShowActive();
  // Without the option a drag over the headings moves nothing.
  g.table->SetOptions({});
  const QPoint from = g.CellRect(0, 3).topLeft() + QPoint(50, 10);
  g.Hover(from);
  g.Press(from);
  EXPECT_EQ(g.table->DragShow(), nullptr);
  g.Release(g.CellRect(0, 1).topLeft() + QPoint(50, 10));
  EXPECT_EQ(g.head->Headings()[1], "Program ID");
}

TEST(WdgTableMouse, ARowDraggedByItsLockedCellMovesItsHeightAndTheActiveCell) {
  ProgramGrid g(4);
  g.table->SetOptions(otoAllowRowMoves);
  g.ShowActive();
  g.table->Rows().SetRowHeight(1, 40);
  std::vector<std::tuple<int, int, TWdgTblActions>> changes;
  g.table->OnRowsChanged = [&](TWdgTable*, int a, int b, TWdgTblActions act) {
    changes.emplace_back(a, b, act);
  };
  const QPoint from = g.CellRect(1, 0).topLeft() + QPoint(40, 15);
  const QPoint to = g.CellRect(3, 0).topLeft() + QPoint(40, 15);
  g.Hover(from);
  g.Press(from);
  g.DragTo(to);
  g.Release(to);
  EXPECT_EQ(g.table->Rows().GetRow(3).Height, 40);
  EXPECT_EQ(g.table->Rows().GetRow(1).Height, 30);
  EXPECT_EQ(g.Active(), std::make_pair(3, 1));
  const decltype(changes) expected{{1, 2, taExchanged}, {2, 3, taExchanged}};
  EXPECT_EQ(changes, expected);
}

TEST(WdgTableMouse, DraggingSelectsOnlyWhenTheOptionsAllowIt) {
  for (bool allowed : {false, true}) {
    ProgramGrid g(4);
    if (allowed) g.table->SetOptions(otoMouseDragSelect);
    g.ShowActive();
    auto* vp = g.table->Client();
    QTest::mousePress(vp, Qt::LeftButton, {}, g.CellRect(2, 1).center());
    const QPoint to = g.CellRect(3, 2).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(to), vp->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    EXPECT_EQ(g.Active(), allowed ? std::make_pair(3, 2) : std::make_pair(2, 1)) << allowed;
    EXPECT_EQ(g.table->IsCellSelected(2, 2), allowed);
    EXPECT_FALSE(g.table->IsEditing());
  }
}

namespace {
// The ways a press loses its release, or has the mouse mode cancelled, before the button
// comes up: the release goes to another window, the focus goes to another control, another
// window becomes the active one, Escape.
enum class Cancel { LostRelease, FocusLost, OtherWindowActive, Escape };

const char* CancelName(Cancel how) {
  switch (how) {
  case Cancel::LostRelease: return "release lost";
  case Cancel::FocusLost: return "focus lost";
  case Cancel::OtherWindowActive: return "other window active";
  case Cancel::Escape: return "Escape";
  }
  return "";
}

// Cancels the mouse mode, then moves the mouse to `to`: without the button after a lost
// release, else as if it were still held.
void CancelThenMove(ProgramGrid& g, Cancel how, QWidget& other, QPoint to) {
  switch (how) {
  case Cancel::LostRelease: g.Hover(to); return;
  case Cancel::FocusLost: g.after->setFocus(); break;
  case Cancel::OtherWindowActive:
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other)) qWarning("the other window did not become active");
    break;
  case Cancel::Escape: QTest::keyClick(g.table, Qt::Key_Escape); break;
  }
  QApplication::processEvents();
  g.DragTo(to);
}

constexpr Cancel kCancels[] = {Cancel::LostRelease, Cancel::FocusLost, Cancel::OtherWindowActive, Cancel::Escape};
} // namespace

TEST(WdgTableMouse, ADragSelectionWhoseModeIsCancelledNoLongerFollowsTheMouse) {
  for (Cancel how : kCancels) {
    ProgramGrid g(5);
    QWidget other;
    g.table->SetOptions(otoMouseDragSelect);
    g.ShowActive();
    g.Press(g.At(2, 1));
    CancelThenMove(g, how, other, g.At(4, 3));
    g.Hover(g.At(3, 2));
    EXPECT_EQ(g.Active(), std::make_pair(2, 1)) << CancelName(how);
    EXPECT_EQ(SelectedCells(g), "") << CancelName(how);
    // The next drag selects as before.
    g.ShowActive();
    g.Press(g.At(3, 1));
    g.DragTo(g.At(4, 2));
    g.Release(g.At(4, 2));
    EXPECT_EQ(SelectedCells(g), "3,1 3,2 4,1 4,2") << CancelName(how);
  }
}

TEST(WdgTableMouse, ASizingWhoseModeIsCancelledLeavesTheSizeAsItWas) {
  for (Cancel how : kCancels) {
    ProgramGrid g(3);
    QWidget other;
    g.ShowActive();
    const QRect cell = g.CellRect(0, 1);
    const QPoint edge(cell.right(), cell.center().y());
    g.Hover(edge);
    g.Press(edge);
    g.DragTo(edge + QPoint(60, 0));
    CancelThenMove(g, how, other, edge + QPoint(80, 0));
    g.Release(edge + QPoint(80, 0));
    EXPECT_EQ(g.table->Columns().Column(1)->Width(), 150) << CancelName(how);
    EXPECT_EQ(g.CellRect(1, 1).width(), 150) << CancelName(how);
  }
}

TEST(WdgTableMouse, AHeadingMoveWhoseModeIsCancelledMovesNothing) {
  for (Cancel how : kCancels) {
    ProgramGrid g(3);
    QWidget other;
    g.table->SetOptions(otoAllowColMoves);
    g.ShowActive();
    const QPoint from = g.CellRect(0, 3).topLeft() + QPoint(50, 15);
    const QPoint to = g.CellRect(0, 1).topLeft() + QPoint(50, 15);
    g.Hover(from);
    g.Press(from);
    ASSERT_NE(g.table->DragShow(), nullptr) << CancelName(how);
    CancelThenMove(g, how, other, to);
    EXPECT_EQ(g.table->DragShow(), nullptr) << CancelName(how); // the picture is gone
    g.Release(to);
    EXPECT_EQ(g.head->Headings()[1], "Program ID") << CancelName(how);
    EXPECT_EQ(g.table->Columns().Column(3)->Width(), 220) << CancelName(how);
  }
}
