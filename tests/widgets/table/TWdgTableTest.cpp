// The grid's structure and keys: the rows and columns it shows, moving the active cell with
// the keys and the wheel, scrolling, and the events it reports.
#include "ProgramGrid.h"
#include "widgets/TWdgAttachedLabel.h"
#include "widgets/TWdgController.h"
#include "widgets/core/WdgCommandCodes.h"
#include "widgets/core/WdgControlErrors.h"

#include <QApplication>
#include <functional>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

// Three programs plus the single heading row give a row limit of 4, so row 3 is the last one with
// a rectangle and row 4 has none. Each width check streams its column index, so a failure names
// the column.
TEST(WdgTable, ThreeProgramsShowThreeRowsUnderTheFourHeadings) {
  ProgramGrid g(3);
  g.ShowActive();
  EXPECT_EQ(g.table->RowLimit(), 4);
  EXPECT_FALSE(g.CellRect(3, 1).isNull());
  EXPECT_TRUE(g.CellRect(4, 1).isNull());
  const QStringList expected{"Program Name", "Program ID", "Last Sent", "Last Saved"};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(g.head->HeadingText(c, nullptr), expected[c]);
  const int widths[] = {144, 150, 220, 220};
  for (int c = 0; c < 4; ++c) EXPECT_EQ(g.CellRect(1, c).width(), widths[c]) << c;
  EXPECT_EQ(g.CellRect(0, 1).height(), 30);
  EXPECT_EQ(g.CellRect(1, 1).height(), 30);
  // The active cell starts on the first program's Program ID.
  EXPECT_EQ(g.Active(), std::make_pair(1, 1));
  // After painting, every request made of the application must stay within rows 0..3, and at least
  // one must be a paint request for row 2 in column 0.
  g.Shot();
  bool askedName = false;
  for (const auto& r : g.requests) {
    EXPECT_LE(r.row, 3);
    askedName |= r.row == 2 && r.col == 0 && r.purpose == cdpPaint;
  }
  EXPECT_TRUE(askedName);
  EXPECT_EQ(g.Shown(3, 1), "Default");
}

// With no programs only the heading row remains, giving a limit of 1. No body row is active
// (ActiveRow is -1), and neither F2 nor Down may open an edit.
TEST(WdgTable, NoProgramsShowNoRowsAndTheApplicationIsAskedForNone) {
  ProgramGrid g(0);
  g.ShowActive();
  g.Shot();
  EXPECT_EQ(g.table->RowLimit(), 1);
  EXPECT_TRUE(g.CellRect(1, 1).isNull());
  // Every request is for row 0, the headings.
  for (const auto& r : g.requests) EXPECT_EQ(r.row, 0) << "asked for row " << r.row;
  EXPECT_EQ(g.table->ActiveRow(), -1);
  ProgramGrid::Key(Qt::Key_F2);
  ProgramGrid::Key(Qt::Key_Down);
  EXPECT_FALSE(g.table->IsEditing());
}

// A limit of 0 would drop the heading row, so the limit stays 4. A limit of 2 is taken and keeps
// rows 0 and 1, so row 2 loses its rectangle.
TEST(WdgTable, ARowLimitBelowTheHeadingRowOrUnchangedIsIgnored) {
  ProgramGrid g(3);
  g.table->SetRowLimit(0);
  EXPECT_EQ(g.table->RowLimit(), 4);
  g.table->SetRowLimit(2);
  EXPECT_EQ(g.table->RowLimit(), 2);
  EXPECT_TRUE(g.CellRect(2, 1).isNull());
}

// In a 500×300 grid of 40 programs, Ctrl+End and then End reach row 40, column 3, which must move
// both scroll bars off zero.
TEST(WdgTable, WithFortyRowsTheHeadingsAndTheFirstColumnStayWhileScrolling) {
  ProgramGrid g(40, QSize(500, 300));
  g.ShowActive();
  const QRect heading = g.CellRect(0, 0);
  ProgramGrid::Key(Qt::Key_End, Qt::ControlModifier);
  ProgramGrid::Key(Qt::Key_End);
  // processEvents runs pending events before the scroll bars and rectangles are read.
  QApplication::processEvents();
  EXPECT_EQ(g.Active(), std::make_pair(40, 3));
  EXPECT_GT(g.table->VerticalScrollBar()->value(), 0);
  EXPECT_GT(g.table->HorizontalScrollBar()->value(), 0);
  EXPECT_EQ(g.CellRect(0, 0), heading); // the locked cells stay in place
  // The heading of column 3 keeps top 0 even though the rows scrolled down.
  EXPECT_EQ(g.CellRect(0, 3).top(), 0);
  // The locked column scrolls with the rows: the active row's name is beside it.
  EXPECT_EQ(g.CellRect(40, 0).top(), g.CellRect(40, 3).top());
  // A left edge of 0 shows the locked column did not scroll sideways with the body columns.
  EXPECT_EQ(g.CellRect(40, 0).left(), 0);
  EXPECT_GT(g.table->TopRow(), 1);
}

TEST(WdgTable, TheKeysMoveTheActiveCellAndNeverIntoTheLockedColumn) {
  struct Step {
    int key;
    Qt::KeyboardModifiers mods;
    std::pair<int, int> to;
  };
  // The steps run in order, so each expected cell follows from the one before. Left from column 1
  // stays put because column 0 is locked. Down on row 12 of 12 stays put. Ctrl+Down jumps to the
  // last row's last column, and Ctrl+Up returns to (1,1).
  const Step steps[] = {
      {Qt::Key_Left, {}, {1, 1}},          {Qt::Key_Right, {}, {1, 2}},
      {Qt::Key_End, {}, {1, 3}},           {Qt::Key_Home, {}, {1, 1}},
      {Qt::Key_Down, {}, {2, 1}},          {Qt::Key_End, Qt::ControlModifier, {12, 1}},
      {Qt::Key_Down, {}, {12, 1}},         {Qt::Key_Home, Qt::ControlModifier, {1, 1}},
      {Qt::Key_Up, {}, {1, 1}},            {Qt::Key_Down, Qt::ControlModifier, {12, 3}},
      {Qt::Key_Up, Qt::ControlModifier, {1, 1}},
  };
  ProgramGrid g(12);
  g.ShowActive();
  for (const auto& s : steps) {
    ProgramGrid::Key(s.key, s.mods);
    EXPECT_EQ(g.Active(), s.to) << "key " << s.key;
  }
}

// PageDown must take the active row past 2 while leaving it at the same screen y that row 2 had,
// so the view scrolled with it. PageUp then lands exactly on row 2 again.
TEST(WdgTable, PageDownAndUpKeepTheActiveCellsPlaceOnTheScreen) {
  ProgramGrid g(40, QSize(780, 300));
  g.ShowActive();
  ProgramGrid::Key(Qt::Key_Down);
  const int y = g.CellRect(2, 1).top();
  ProgramGrid::Key(Qt::Key_PageDown);
  EXPECT_GT(g.table->ActiveRow(), 2);
  EXPECT_EQ(g.CellRect(g.table->ActiveRow(), 1).top(), y);
  ProgramGrid::Key(Qt::Key_PageUp);
  EXPECT_EQ(g.table->ActiveRow(), 2);
}

// Each wheel notch of -120 moves the active cell down one row (1 to 2 to 3), and +120 moves it
// back up to 2. OnMouseWheel still receives each delta unchanged.
TEST(WdgTable, TheWheelMovesTheActiveCell) {
  ProgramGrid g(10);
  g.ShowActive();
  const QPoint at = g.CellRect(1, 1).center();
  // The event goes straight to the client widget at the centre of cell (1,1), with no buttons and
  // no scroll phase.
  auto wheel = [&](int delta) {
    QWheelEvent e(at, g.table->Client()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, {},
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(g.table->Client(), &e);
  };
  std::vector<int> deltas;
  g.table->OnMouseWheel = [&](QObject*, TWdgShiftState, qint16 delta, qint16, qint16) {
    deltas.push_back(delta);
  };
  wheel(-120);
  wheel(-120);
  EXPECT_EQ(g.Active(), std::make_pair(3, 1));
  EXPECT_EQ(deltas, std::vector<int>({-120, -120}));
  wheel(120);
  EXPECT_EQ(g.Active(), std::make_pair(2, 1));
  EXPECT_EQ(g.table->TopRow(), 1); // the view itself did not scroll
}

// With no edit open, Tab moves focus to the next widget and leaves the active cell alone. Typing Z
// opens an edit, and Tab then leaves the grid with that edit still open. StopCellEdit(true)
// afterwards stores Z as program 1's ID.
TEST(WdgTable, TabLeavesTheGridAndAnOpenEditStays) {
  ProgramGrid g(3);
  g.ShowActive();
  ProgramGrid::Key(Qt::Key_Tab);
  EXPECT_TRUE(g.after->hasFocus());
  EXPECT_EQ(g.Active(), std::make_pair(1, 1));
  g.table->setFocus();
  ProgramGrid::Type("Z");
  ProgramGrid::Key(Qt::Key_Tab);
  EXPECT_TRUE(g.after->hasFocus());
  EXPECT_TRUE(g.table->IsEditing());
  ProgramGrid::Key(Qt::Key_Backtab, Qt::ShiftModifier); // back into the grid: into the editor
  EXPECT_TRUE(g.table->Editor()->hasFocus());
  EXPECT_TRUE(g.table->StopCellEdit(true));
  EXPECT_EQ(g.Id(1), "Z");
}

// With otoTabToArrow, Tab and Shift+Tab act as Right and Left, and focus stays in the grid.
TEST(WdgTable, WithTabToArrowTabMovesRightAndShiftTabLeft) {
  ProgramGrid g(3);
  g.table->SetOptions(otoTabToArrow);
  g.ShowActive();
  ProgramGrid::Key(Qt::Key_Tab);
  EXPECT_EQ(g.Active(), std::make_pair(1, 2));
  ProgramGrid::Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(g.Active(), std::make_pair(1, 1));
  EXPECT_TRUE(g.table->hasFocus());
}

// Up on row 1 and Left on column 1 cannot move, so OnActiveCellMoving is never called.
// SetActiveRow(1) reports with ccNone even though the row is unchanged, and Down reports ccDown
// with its target (2,1).
TEST(WdgTable, AKeyThatCannotMoveAnnouncesNothingWhileTheProgramsMovesAlwaysAnnounce) {
  ProgramGrid g(3);
  g.ShowActive();
  std::vector<std::tuple<quint16, int, int>> moving;
  g.table->OnActiveCellMoving = [&](TWdgTable*, quint16 command, int& row, int& col) {
    moving.emplace_back(command, row, col);
  };
  ProgramGrid::Key(Qt::Key_Up); // already on the first row
  ProgramGrid::Key(Qt::Key_Left); // the locked column is never active
  EXPECT_TRUE(moving.empty());
  g.table->SetActiveRow(1);
  ProgramGrid::Key(Qt::Key_Down);
  const decltype(moving) expected{{ccNone, 1, 1}, {ccDown, 2, 1}};
  EXPECT_EQ(moving, expected);
  // The handler may send the move elsewhere.
  g.table->OnActiveCellMoving = [](TWdgTable*, quint16, int& row, int& col) {
    row = 3;
    col = 3;
  };
  ProgramGrid::Key(Qt::Key_Up);
  EXPECT_EQ(g.Active(), std::make_pair(3, 3));
  g.table->SetActiveRow(0); // a locked row: the first body row, then the handler's choice
  EXPECT_EQ(g.Active(), std::make_pair(3, 3));
}

// With column 2 hidden, Right from column 1 lands on column 3. Hiding column 3 as well leaves
// column 1 as the only body column, so the active cell moves there. Hiding locked column 0 removes
// its rectangle, and column 1 starts at x 0.
TEST(WdgTable, AHiddenColumnIsSkippedAndHidingTheActiveOneMovesTheActiveCell) {
  ProgramGrid g(3);
  g.ShowActive();
  g.table->Columns().Column(2)->SetHidden(true);
  ProgramGrid::Key(Qt::Key_Right);
  EXPECT_EQ(g.Active(), std::make_pair(1, 3));
  g.table->Columns().Column(3)->SetHidden(true);
  EXPECT_EQ(g.Active(), std::make_pair(1, 1));
  g.table->Columns().Column(0)->SetHidden(true); // the locked column
  EXPECT_TRUE(g.CellRect(1, 0).isNull());
  EXPECT_EQ(g.CellRect(1, 1).left(), 0);
}

// With otoColSelection, a heading click selects rows 1..3 of that column and nothing in column 1.
// OnLockedCellClick reports the clicked heading (0,2) exactly once.
TEST(WdgTable, AClickOnAHeadingReportsTheLockedCellAndSelectsTheColumnWhenAllowed) {
  ProgramGrid g(3);
  g.table->SetOptions(otoColSelection);
  g.ShowActive();
  std::vector<std::pair<int, int>> clicks;
  g.table->OnLockedCellClick = [&](TWdgTable*, int r, int c) { clicks.emplace_back(r, c); };
  g.Click(g.At(0, 2));
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], std::make_pair(0, 2));
  for (int r = 1; r <= 3; ++r) EXPECT_TRUE(g.table->IsCellSelected(r, 2));
  EXPECT_FALSE(g.table->IsCellSelected(1, 1));
}

// Each move logs what it leaves before the new cell. Down from (1,1) leaves only row 1, and Right
// leaves only column 1. Ctrl+Home from (2,2) leaves row 2 but keeps column 2, so the jump to the
// first row keeps the current column.
TEST(WdgTable, TheActiveCellReportsTheRowsAndColumnsItLeaves) {
  ProgramGrid g(3);
  g.ShowActive();
  std::vector<std::string> log;
  g.table->OnLeavingRow = [&](TWdgTable*, int r) { log.push_back("row " + std::to_string(r)); };
  g.table->OnLeavingColumn = [&](TWdgTable*, int c) { log.push_back("col " + std::to_string(c)); };
  g.table->OnActiveCellChanged = [&](TWdgTable*, int r, int c) {
    log.push_back("now " + std::to_string(r) + "," + std::to_string(c));
  };
  ProgramGrid::Key(Qt::Key_Down);
  ProgramGrid::Key(Qt::Key_Right);
  ProgramGrid::Key(Qt::Key_Home, Qt::ControlModifier);
  const std::vector<std::string> expected{"row 1", "now 2,1", "col 1", "now 2,2", "row 2", "now 1,2"};
  EXPECT_EQ(log, expected);
}

// Ctrl+End scrolls the 40-row grid down; the last top row reported must equal TopRow and be past
// 1.
TEST(WdgTable, ScrollingReportsTheNewTopRow) {
  ProgramGrid g(40, QSize(780, 300));
  g.ShowActive();
  std::vector<int> tops;
  g.table->OnTopLeftCellChanged = [&](TWdgTable*, int r, int) { tops.push_back(r); };
  ProgramGrid::Key(Qt::Key_End, Qt::ControlModifier);
  ASSERT_FALSE(tops.empty());
  EXPECT_EQ(tops.back(), g.table->TopRow());
  EXPECT_GT(tops.back(), 1);
}

// SetTopRow scrolls without moving the active cell. A request for row 40 is held to MaxTopRow, the
// highest top row that still shows row 40 whole inside the client height.
TEST(WdgTable, TheTopRowCanBeSetAndTheLastRowsStayFull) {
  ProgramGrid g(40, QSize(500, 300));
  g.ShowActive();
  g.table->SetTopRow(10);
  EXPECT_EQ(g.table->TopRow(), 10);
  EXPECT_EQ(g.Active(), std::make_pair(1, 1)); // the active cell stays where it is
  g.table->SetTopRow(40); // as far as the rows after it allow: the last row shown whole
  EXPECT_LT(g.table->TopRow(), 40);
  EXPECT_EQ(g.table->TopRow(), g.table->MaxTopRow());
  const QRect last = g.CellRect(40, 1);
  ASSERT_FALSE(last.isNull());
  EXPECT_LE(last.bottom(), g.table->Client()->height() - 1);
  g.table->SetTopRow(g.table->TopRow() - 1); // one row more and the last one is cut off
  // Row 40 is either gone or its bottom reaches the client height or beyond.
  EXPECT_TRUE(g.CellRect(40, 1).isNull() || g.CellRect(40, 1).bottom() >= g.table->Client()->height());
  // Column 3 is out of sight in a 500-wide client, so making it the left column must move the
  // horizontal bar.
  g.table->SetLeftCol(3);
  EXPECT_GT(g.table->HorizontalScrollBar()->value(), 0);
}

// Ctrl+C, Ctrl+X and Ctrl+V reach the copy, cut and paste handlers in that order, and none of them
// opens a cell edit.
TEST(WdgTable, TheClipboardKeysReachTheirEvents) {
  ProgramGrid g(3);
  g.ShowActive();
  std::string log;
  g.table->OnClipboardCopy = [&](TWdgTable*) { log += "copy "; };
  g.table->OnClipboardCut = [&](TWdgTable*) { log += "cut "; };
  g.table->OnClipboardPaste = [&](TWdgTable*) { log += "paste "; };
  ProgramGrid::Key(Qt::Key_C, Qt::ControlModifier);
  ProgramGrid::Key(Qt::Key_X, Qt::ControlModifier);
  ProgramGrid::Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(log, "copy cut paste ");
  EXPECT_FALSE(g.table->IsEditing());
}

// With no locked rows or columns, cell (0,0) is a body cell at the origin, sized by column 0's
// width and the row height. Home followed by Ctrl+Home reaches it. Here SetRowLimit(0) is taken,
// unlike with a heading row, leaving no cell and no active row.
TEST(WdgTable, WithoutLockedRowsAndColumnsEveryCellIsABodyCell) {
  ProgramGrid g(3);
  g.table->SetLockedCols(0);
  g.table->SetLockedRows(0);
  g.ShowActive();
  EXPECT_EQ(g.CellRect(0, 0), QRect(0, 0, 144, 30));
  EXPECT_FALSE(g.CellRect(3, 3).isNull());
  ProgramGrid::Key(Qt::Key_Home);
  ProgramGrid::Key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(g.Active(), std::make_pair(0, 0));
  EXPECT_EQ(g.Shown(1, 0), "Program 1");
  g.table->SetRowLimit(0); // no rows at all
  EXPECT_TRUE(g.CellRect(0, 0).isNull());
  EXPECT_EQ(g.table->ActiveRow(), -1);
}

// Dropping to zero programs clears the active row. Growing back to three puts the active cell on
// the new last row, 3, because row 5 no longer exists, and this is reported through
// OnActiveCellChanged. Growing to eight then keeps the cell where it is.
TEST(WdgTable, RowsDownToTheHeadingRowAndUpAgainBringTheActiveCellOntoTheLastRow) {
  ProgramGrid g(6);
  g.ShowActive();
  g.table->SetActiveRow(5);
  std::vector<std::pair<int, int>> changed;
  g.table->OnActiveCellChanged = [&](TWdgTable*, int r, int c) { changed.emplace_back(r, c); };
  g.SetPrograms(0);
  EXPECT_EQ(g.table->ActiveRow(), -1);
  g.SetPrograms(3);
  EXPECT_EQ(g.Active(), std::make_pair(3, 1));
  ASSERT_FALSE(changed.empty());
  EXPECT_EQ(changed.back(), std::make_pair(3, 1));
  EXPECT_FALSE(g.CellRect(3, 1).isNull());
  ProgramGrid::Key(Qt::Key_Up);
  EXPECT_EQ(g.Active(), std::make_pair(2, 1));
  g.SetPrograms(8); // more rows: the active cell stays where it is
  EXPECT_EQ(g.Active(), std::make_pair(2, 1));
}

// SetRow(2, 0, true) hides row 2. It loses its rectangle, a hit on row 3's centre returns 0 with
// row 3, and Down and Up step over it until it is shown again.
TEST(WdgTable, AHiddenRowIsNeitherShownNorPaintedNorEnteredByTheKeys) {
  ProgramGrid g(4);
  g.ShowActive();
  g.table->Rows().SetRow(2, 0, true);
  QApplication::processEvents();
  EXPECT_TRUE(g.CellRect(2, 1).isNull());
  EXPECT_EQ(g.CellRect(3, 1).top(), g.CellRect(1, 1).bottom() + 1); // the next row takes its place
  int row = -1, col = -1;
  EXPECT_EQ(g.table->HitTest(g.CellRect(3, 1).center(), row, col), 0);
  EXPECT_EQ(row, 3);
  // Only the requests made by this repaint are checked, counted from the size taken before it.
  const size_t from = g.requests.size();
  g.table->Client()->repaint();
  for (size_t i = from; i < g.requests.size(); ++i) EXPECT_NE(g.requests[i].row, 2);
  ProgramGrid::Key(Qt::Key_Down);
  EXPECT_EQ(g.Active(), std::make_pair(3, 1));
  ProgramGrid::Key(Qt::Key_Up);
  EXPECT_EQ(g.Active(), std::make_pair(1, 1));
  g.table->Rows().SetRow(2, 0, false); // shown again
  ProgramGrid::Key(Qt::Key_Down);
  EXPECT_EQ(g.Active(), std::make_pair(2, 1));
}

TEST(WdgTable, TheActiveCellLeavesARowThatIsHiddenOrIsSetToOne) {
  // Each case runs on a fresh four-program grid. The active row moves to the next visible row
  // below, or to the one above when none is below. For example, hiding the active last row 4 gives
  // 3, and SetRowLimit(4) keeps rows 1..3 with 3 hidden, giving 2.
  struct Case {
    const char* name;
    int start;               // the active row before
    std::vector<int> hidden; // rows hidden before
    std::function<void(TWdgTable&)> act;
    int row; // the active row afterwards
  };
  const std::vector<Case> cases{
      {"active row hidden: the next one", 2, {}, [](TWdgTable& t) { t.Rows().SetRow(2, 0, true); }, 3},
      {"last row hidden: the one above", 4, {}, [](TWdgTable& t) { t.Rows().SetRow(4, 0, true); }, 3},
      {"set to a hidden row", 2, {3}, [](TWdgTable& t) { t.SetActiveRow(3); }, 4},
      {"set to a hidden last row", 2, {4}, [](TWdgTable& t) { t.SetActiveRow(4); }, 3},
      {"the last row by the keys", 2, {4}, [](TWdgTable&) { ProgramGrid::Key(Qt::Key_End, Qt::ControlModifier); }, 3},
      {"fewer rows, the new last one hidden", 4, {3}, [](TWdgTable& t) { t.SetRowLimit(4); }, 2},
  };
  for (const auto& c : cases) {
    ProgramGrid g(4);
    g.ShowActive();
    g.table->SetActiveRow(c.start);
    for (int r : c.hidden) g.table->Rows().SetRow(r, 0, true);
    c.act(*g.table);
    EXPECT_EQ(g.table->ActiveRow(), c.row) << c.name;
    EXPECT_FALSE(g.CellRect(g.table->ActiveRow(), 1).isNull()) << c.name;
  }
}

// With rows 38..40 hidden, Ctrl+End stops at 37 and the top row is MaxTopRow. The bottom of row 37
// then lies within one row height (30) of the client's bottom, so the hidden rows leave no blank
// room below it.
TEST(WdgTable, HiddenLastRowsEndTheScrollingAtTheLastRowShown) {
  ProgramGrid g(40, QSize(500, 300));
  g.ShowActive();
  for (int r = 38; r <= 40; ++r) g.table->Rows().SetRow(r, 0, true);
  ProgramGrid::Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(g.table->ActiveRow(), 37);
  EXPECT_EQ(g.table->TopRow(), g.table->MaxTopRow());
  const QRect last = g.CellRect(37, 1);
  ASSERT_FALSE(last.isNull());
  const int below = g.table->Client()->height() - 1 - last.bottom();
  EXPECT_GE(below, 0);  // shown whole
  EXPECT_LT(below, 30); // and no row's room left under it
}

// Only the first show reports: the top-left cell (1,1) first, then the active cell (1,1). Hiding
// and showing again adds nothing to the log.
TEST(WdgTable, TheFirstShowReportsTheFirstCellsShownAndTheActiveCell) {
  ProgramGrid g(3);
  std::vector<std::string> log;
  g.table->OnTopLeftCellChanged = [&](TWdgTable*, int r, int c) {
    log.push_back("top " + std::to_string(r) + "," + std::to_string(c));
  };
  g.table->OnActiveCellChanged = [&](TWdgTable*, int r, int c) {
    log.push_back("active " + std::to_string(r) + "," + std::to_string(c));
  };
  g.ShowActive();
  EXPECT_EQ(log, std::vector<std::string>({"top 1,1", "active 1,1"}));
  g.hide();
  g.ShowActive(); // shown again: nothing new
  EXPECT_EQ(log.size(), 2u);
}

// The grid uses the controller that FindIn locates on its form. A controller whose entry command
// tables are cleared binds no keys, so Down does nothing until the form's controller is set back.
TEST(WdgTable, TheGridWorksWithItsFormsControllerOrTheOneItIsGiven) {
  ProgramGrid g(3);
  g.ShowActive();
  TWdgController* forms = TWdgController::FindIn(&g);
  ASSERT_NE(forms, nullptr);
  EXPECT_EQ(g.table->Controller(), forms);
  TWdgController bare(&g); // its key tables bind nothing
  bare.EntryCommands().ClearTables();
  g.table->SetController(&bare);
  ProgramGrid::Key(Qt::Key_Down);
  EXPECT_EQ(g.Active(), std::make_pair(1, 1));
  g.table->SetController(forms);
  ProgramGrid::Key(Qt::Key_Down);
  EXPECT_EQ(g.Active(), std::make_pair(2, 1));
}

// The attached label belongs to the form, not the table. It sits at the table's x with its bottom
// edge just above the table's top: at (20,40) the label's x is 20 and its bottom+1 is 40. Once the
// label is hidden through LabelInfo, AttachedLabel throws ELabelNotAttached.
TEST(WdgTable, TheGridKeepsItsCaptionLabelAboveIt) {
  QWidget form;
  form.setObjectName(QStringLiteral("fmGrid"));
  form.resize(500, 300);
  auto* table = new TWdgTable(&form);
  table->setObjectName(QStringLiteral("WdgTable1"));
  table->setGeometry(20, 40, 300, 150);
  form.show();
  table->LabelInfo().SetVisible(true);
  TWdgAttachedLabel* label = table->AttachedLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->parentWidget(), &form);
  label->SetCaption(QStringLiteral("Programs"));
  QApplication::processEvents();
  EXPECT_EQ(label->x(), 20);
  EXPECT_EQ(label->geometry().bottom() + 1, 40);
  table->move(60, 80); // the label follows once the move is over
  QApplication::processEvents();
  EXPECT_EQ(label->x(), 60);
  EXPECT_EQ(label->geometry().bottom() + 1, 80);
  table->LabelInfo().SetVisible(false);
  EXPECT_THROW(table->AttachedLabel(), ELabelNotAttached);
}

// SetColumns replaces all the columns at once. The active column 3 no longer exists, so the active
// cell goes to column 2, and only column 1 keeps the shared default cell. A set holding only the
// locked column is refused, and the count stays 3.
TEST(WdgTable, TheColumnsAndTheRowsCanBeReplacedWhole) {
  ProgramGrid g(5);
  g.ShowActive();
  g.table->SetActiveCol(3);
  g.table->SetActiveRow(5);
  int reports = 0;
  g.table->OnColumnsChanged = [&](TWdgTable*, int, int, TWdgTblActions) { ++reports; };
  TWdgTableColumns three(3);
  const int widths[] = {100, 120, 140};
  for (int c = 0; c < 3; ++c) three.Column(c)->SetWidth(widths[c]);
  three.Column(1)->SetDefaultCell(g.cell);
  g.table->SetColumns(three);
  EXPECT_EQ(g.table->ColCount(), 3);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(g.CellRect(1, c).width(), widths[c]) << c;
  EXPECT_EQ(g.table->ActiveCol(), 2); // its column went: the last one that stays
  EXPECT_EQ(g.table->CellComponent(1, 1), g.cell);
  EXPECT_EQ(g.table->CellComponent(1, 2), nullptr);
  EXPECT_EQ(g.cell->LinkCount(), 1); // the columns that went took their links along
  EXPECT_EQ(reports, 0);             // one change of every column, not one of each
  TWdgTableColumns lockedOnly(1);
  g.table->SetColumns(lockedOnly); // nothing beyond the locked column: refused
  EXPECT_EQ(g.table->ColCount(), 3);

  // SetRows takes the height of 20, the limit of 4 and the hidden row 2. The active row 5 is
  // beyond the new last row 3, so it moves there and keeps column 2. With a set whose limit is 0,
  // the limit stays 4 while the row height reads 30 again.
  TWdgTableRows rows;
  rows.SetDefaultHeight(20);
  rows.SetRowLimit(4);
  rows.SetRow(2, 0, true);
  g.table->SetRows(rows);
  EXPECT_EQ(g.table->RowLimit(), 4);
  EXPECT_EQ(g.CellRect(1, 1).height(), 20);
  EXPECT_TRUE(g.CellRect(2, 1).isNull());
  EXPECT_EQ(g.Active(), std::make_pair(3, 2));
  TWdgTableRows none;
  none.SetRowLimit(0); // not even the heading row: the limit is not taken
  g.table->SetRows(none);
  EXPECT_EQ(g.table->RowLimit(), 4);
  EXPECT_EQ(g.CellRect(1, 1).height(), 30);
}

// In a scrolled grid, a rows set whose limit is refused keeps the 41 rows, the top row and the
// vertical bar. OnTopLeftCellChanging is never called, and rangeChanged never reports a range
// whose max is at or below its min.
TEST(WdgTable, RowsWithARefusedLimitLeaveTheScrolledGridWhereItIs) {
  ProgramGrid g(40, QSize(500, 300));
  g.ShowActive();
  ProgramGrid::Key(Qt::Key_End, Qt::ControlModifier);
  QApplication::processEvents();
  const int top = g.table->TopRow();
  ASSERT_GT(top, 1);
  int moves = 0;
  g.table->OnTopLeftCellChanging = [&](TWdgTable*, int&, int&) { ++moves; };
  bool barHidden = false;
  QObject::connect(g.table->VerticalScrollBar(), &QScrollBar::rangeChanged,
                   [&](int min, int max) { barHidden |= max <= min; });
  TWdgTableRows none;
  none.SetRowLimit(0);
  g.table->SetRows(none);
  EXPECT_EQ(g.table->RowLimit(), 41);
  EXPECT_EQ(moves, 0);
  EXPECT_FALSE(barHidden);
  EXPECT_EQ(g.table->TopRow(), top);
  EXPECT_TRUE(g.table->VerticalScrollBar()->isVisible());
}

// Deleting the cell after setting it as column 1's default clears the column's link, so
// DefaultCell reads null and SetColumns takes the set with no cell.
TEST(WdgTable, AColumnSetLetsGoOfACellDeletedBeforeTheSetIsTaken) {
  ProgramGrid g(5);
  TWdgTableColumns three(3);
  auto* gone = new TWdgTCString(&g);
  three.Column(1)->SetDefaultCell(gone);
  delete gone;
  EXPECT_EQ(three.Column(1)->DefaultCell(), nullptr);
  g.table->SetColumns(three);
  EXPECT_EQ(g.table->ColCount(), 3);
  EXPECT_EQ(g.table->CellComponent(1, 1), nullptr);
}
