// Editing a cell in place: what starts an edit, what ends it, and when the edited text is
// saved.
#include "ProgramGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>

namespace {
// One way to open the editor, and the text the editor should hold afterwards.
struct EditTrigger {
  const char* name;
  std::function<void(ProgramGrid&)> act;
  QString text; // what the editor holds afterwards
};
} // namespace

TEST(WdgTableEdit, F2TypingDoubleClickAndAClickOnTheActiveCellOpenTheEditor) {
  const std::vector<EditTrigger> triggers{
      {"F2", [](ProgramGrid&) { ProgramGrid::Key(Qt::Key_F2); }, "Default"},
      {"letter", [](ProgramGrid&) { ProgramGrid::Type("Q"); }, "Q"},
      {"double-click",
       [](ProgramGrid& g) {
         QTest::mouseDClick(g.table->Client(), Qt::LeftButton, {}, g.CellRect(1, 1).center());
       },
       "Default"},
      {"click on the active cell",
       [](ProgramGrid& g) {
         // After ShowActive the active cell is (1, 1), so this click lands on the active cell.
         g.Click(g.At(1, 1));
       },
       "Default"},
  };
  // A fresh grid for each trigger, so no edit or focus carries over from the one before.
  for (const auto& t : triggers) {
    ProgramGrid g(3);
    g.ShowActive();
    t.act(g);
    QApplication::processEvents();
    ASSERT_TRUE(g.table->IsEditing()) << t.name;
    EXPECT_EQ(g.table->Editor()->text(), t.text) << t.name;
    EXPECT_TRUE(g.table->Editor()->hasFocus()) << t.name;
  }
}

// However the editor opens, it opens with the cell's text selected, so what is typed
// replaces it.
TEST(WdgTableEdit, WhatIsTypedIntoTheOpenedEditorReplacesTheText) {
  // Each trigger is followed by typing "Q". The last one does nothing first, so "Q" itself opens
  // the editor.
  const std::vector<EditTrigger> triggers{
      {"F2", [](ProgramGrid&) { ProgramGrid::Key(Qt::Key_F2); }, "Q"},
      {"double-click",
       [](ProgramGrid& g) { QTest::mouseDClick(g.table->Client(), Qt::LeftButton, {}, g.CellRect(1, 1).center()); },
       "Q"},
      {"click on the active cell", [](ProgramGrid& g) { g.Click(g.At(1, 1)); }, "Q"},
      {"letter into the active cell", [](ProgramGrid&) {}, "Q"},
  };
  for (const auto& t : triggers) {
    ProgramGrid g(3);
    g.ShowActive();
    t.act(g);
    QApplication::processEvents();
    ProgramGrid::Type("Q");
    ASSERT_TRUE(g.table->IsEditing()) << t.name;
    EXPECT_EQ(g.table->Editor()->text(), t.text) << t.name;
    // Down saves the edit, so the program in row 1 gets "Q" as its Program ID.
    ProgramGrid::Key(Qt::Key_Down);
    EXPECT_EQ(g.Id(1), t.text) << t.name;
  }
}

TEST(WdgTableEdit, AClickOnAnotherCellMovesWithoutEditing) {
  ProgramGrid g(3);
  g.ShowActive();
  // A first click on another cell only moves the active cell from (1, 1) to (2, 1).
  g.Click(g.At(2, 1));
  EXPECT_EQ(g.Active(), std::make_pair(2, 1));
  EXPECT_FALSE(g.table->IsEditing());
}

TEST(WdgTableEdit, EscDiscardsTheEdit) {
  ProgramGrid g(3);
  g.ShowActive();
  // Typing opens the editor with "XY" in it.
  ProgramGrid::Type("XY");
  // Only the requests made after this point are counted.
  const size_t from = g.requests.size();
  ProgramGrid::Key(Qt::Key_Escape);
  EXPECT_FALSE(g.table->IsEditing());
  EXPECT_EQ(g.Id(1), "Default");
  EXPECT_EQ(g.SavesAfter(from), 0);
  EXPECT_TRUE(g.table->hasFocus());
  // Esc ends the edit in the editor and does not close the window.
  EXPECT_TRUE(g.isVisible()); // Esc in the editor does not reach the dialog
}

namespace {
struct EditMove {
  const char* name;
  std::function<void(ProgramGrid&)> act;
  std::pair<int, int> to;
};
} // namespace

TEST(WdgTableEdit, MovingTheActiveCellSavesTheEditExactlyOnce) {
  const std::vector<EditMove> moves{
      {"Down", [](ProgramGrid&) { ProgramGrid::Key(Qt::Key_Down); }, {2, 1}},
      {"Right at the end", [](ProgramGrid&) { ProgramGrid::Key(Qt::Key_Right); }, {1, 2}},
      {"click",
       [](ProgramGrid& g) {
         g.Click(g.At(3, 2));
       },
       {3, 2}},
      {"program", [](ProgramGrid& g) { g.table->SetActiveRow(3); }, {3, 1}},
  };
  for (const auto& m : moves) {
    ProgramGrid g(3);
    g.ShowActive();
    ProgramGrid::Key(Qt::Key_F2);
    ASSERT_TRUE(g.table->IsEditing()) << m.name;
    // The text is "P" followed by the move's name. The left(20) check below matches the editor's
    // 20-character limit.
    g.table->Editor()->setText(QStringLiteral("P%1").arg(m.name));
    const auto editing = g.Active();
    const size_t from = g.requests.size();
    m.act(g);
    QApplication::processEvents();
    EXPECT_FALSE(g.table->IsEditing()) << m.name;
    EXPECT_EQ(g.Active(), m.to) << m.name;
    // With F2 on the first active cell the edit is always in column 1, so the Program ID is
    // checked.
    if (editing.second == 1) {
      EXPECT_EQ(g.Id(editing.first), QStringLiteral("P%1").arg(m.name).left(20)) << m.name;
    }
    // Exactly one save, whether the move came from a key, a click or code.
    EXPECT_EQ(g.SavesAfter(from), 1) << m.name;
  }
}

TEST(WdgTableEdit, LeftAtTheStartSavesAndMovesToTheCellBefore) {
  ProgramGrid g(3);
  // Last Sent now gets a field pointer from the data callback, so column 2 can be edited and
  // saved.
  g.sentEditable = true;
  g.ShowActive();
  // Right without an edit only moves the active cell to (1, 2).
  ProgramGrid::Key(Qt::Key_Right);
  ProgramGrid::Key(Qt::Key_F2);
  ASSERT_TRUE(g.table->IsEditing());
  g.table->Editor()->setText("Today");
  // With the caret at the start, Left leaves the cell instead of moving the caret.
  g.table->Editor()->setCursorPosition(0);
  const size_t from = g.requests.size();
  ProgramGrid::Key(Qt::Key_Left);
  EXPECT_EQ(g.Active(), std::make_pair(1, 1));
  EXPECT_EQ(g.programs[0].sent, "Today");
  EXPECT_EQ(g.SavesAfter(from), 1);
  // On the first editable column Left at the start has nowhere to go: the edit stays open.
  ProgramGrid::Key(Qt::Key_F2);
  g.table->Editor()->setCursorPosition(0);
  ProgramGrid::Key(Qt::Key_Left);
  EXPECT_TRUE(g.table->IsEditing());
  EXPECT_EQ(g.Active(), std::make_pair(1, 1));
}

TEST(WdgTableEdit, LeftAndRightInsideTheTextMoveTheCaret) {
  ProgramGrid g(3);
  g.ShowActive();
  ProgramGrid::Key(Qt::Key_F2);
  // In "Default" Left and Right from position 3 come back to 3 and stay inside the edit.
  g.table->Editor()->setCursorPosition(3);
  ProgramGrid::Key(Qt::Key_Left);
  ProgramGrid::Key(Qt::Key_Right);
  EXPECT_TRUE(g.table->IsEditing());
  EXPECT_EQ(g.table->Editor()->cursorPosition(), 3);
  // Positions 2 to 7 reach the end of the seven letters, but Right still does not leave the edit.
  g.table->Editor()->setSelection(2, 5); // up to the end, but not from the start
  ProgramGrid::Key(Qt::Key_Right);
  EXPECT_TRUE(g.table->IsEditing());
  // With the whole text selected, Right saves and moves to (1, 2).
  g.table->Editor()->selectAll();
  ProgramGrid::Key(Qt::Key_Right);
  EXPECT_FALSE(g.table->IsEditing());
  EXPECT_EQ(g.Active(), std::make_pair(1, 2));
}

TEST(WdgTableEdit, StopCellEditFalseDropsTheEditAndNewDataShowsWithNoStaleSaveLater) {
  ProgramGrid g(3);
  g.ShowActive();
  ProgramGrid::Type("stale");
  ASSERT_TRUE(g.table->IsEditing());
  const size_t from = g.requests.size();
  // "Set all to default", as the form does it.
  EXPECT_TRUE(g.table->StopCellEdit(false));
  // The Program IDs change under a redraw lock, and column 1 is repainted before the lock ends.
  g.table->EnableRedraw(false);
  for (auto& p : g.programs) p.id = QStringLiteral("NEWID");
  g.table->RepaintColumn(1);
  g.table->EnableRedraw(true);
  // Moving away and back would save any edit still pending; the count of 0 below shows nothing
  // stale was saved.
  ProgramGrid::Key(Qt::Key_Down);
  ProgramGrid::Key(Qt::Key_Up);
  EXPECT_EQ(g.Id(1), "NEWID");
  EXPECT_EQ(g.SavesAfter(from), 0);
  EXPECT_EQ(g.Shown(1, 1), "NEWID");
  EXPECT_TRUE(g.table->StopCellEdit(false)); // not editing: true at once
}

TEST(WdgTableEdit, StopCellEditTrueSavesTheEdit) {
  ProgramGrid g(3);
  g.ShowActive();
  // Down moves to row 2 first, so typing edits the program in row 2.
  ProgramGrid::Key(Qt::Key_Down);
  ProgramGrid::Type("ABC");
  EXPECT_TRUE(g.table->StopCellEdit(true));
  EXPECT_FALSE(g.table->IsEditing());
  EXPECT_EQ(g.Id(2), "ABC");
  EXPECT_TRUE(g.table->hasFocus());
}

TEST(WdgTableEdit, AnEditRefusedByOnEndEditStaysOpenAndTheMoveIsDropped) {
  ProgramGrid g(3);
  g.ShowActive();
  // Every request to end an edit is refused.
  g.table->OnEndEdit = [](TWdgTable*, TWdgBaseTableCell*, int, int, bool& allow) { allow = false; };
  ProgramGrid::Type("A");
  // The refused stop returns false, and the Down that follows is dropped too.
  EXPECT_FALSE(g.table->StopCellEdit(true));
  ProgramGrid::Key(Qt::Key_Down);
  EXPECT_TRUE(g.table->IsEditing());
  EXPECT_EQ(g.Active(), std::make_pair(1, 1));
}

TEST(WdgTableEdit, TheEditorTakesTwentyCharactersAndSavesThemWhole) {
  ProgramGrid g(3);
  g.ShowActive();
  ProgramGrid::Key(Qt::Key_F2);
  g.table->Editor()->clear();
  // With a limit of 20 the editor drops the final "U".
  ProgramGrid::Type("ABCDEFGHIJKLMNOPQRSTU"); // 21
  EXPECT_EQ(g.table->Editor()->text(), "ABCDEFGHIJKLMNOPQRST");
  ProgramGrid::Key(Qt::Key_Down);
  EXPECT_EQ(g.Id(1), "ABCDEFGHIJKLMNOPQRST");
}

TEST(WdgTableEdit, LastSentAndLastSavedCannotBeEdited) {
  // Without sentEditable these columns get no field pointer, and no way of starting an edit opens
  // one.
  for (int col : {2, 3}) {
    ProgramGrid g(3);
    g.ShowActive();
    g.table->SetActiveCol(col);
    ProgramGrid::Key(Qt::Key_F2);
    EXPECT_FALSE(g.table->IsEditing()) << col;
    ProgramGrid::Type("x");
    EXPECT_FALSE(g.table->IsEditing()) << col;
    QTest::mouseDClick(g.table->Client(), Qt::LeftButton, {}, g.CellRect(1, col).center());
    EXPECT_FALSE(g.table->IsEditing()) << col;
    EXPECT_FALSE(g.table->StartCellEdit()) << col;
    EXPECT_EQ(g.programs[0].sent, "Never");
  }
}

TEST(WdgTableEdit, EnterKeepsTheEditUnlessTheOptionsMakeItAnArrow) {
  ProgramGrid g(3);
  g.ShowActive();
  ProgramGrid::Type("A");
  // Without otoEnterToArrow, Return keeps the edit open and does not close the window.
  ProgramGrid::Key(Qt::Key_Return);
  EXPECT_TRUE(g.table->IsEditing());
  EXPECT_TRUE(g.isVisible());
  // With otoEnterToArrow, Return saves the edit and moves right like an arrow, to (1, 2).
  g.table->SetOptions(otoEnterToArrow);
  const size_t from = g.requests.size();
  ProgramGrid::Key(Qt::Key_Return);
  EXPECT_FALSE(g.table->IsEditing());
  EXPECT_EQ(g.Active(), std::make_pair(1, 2));
  EXPECT_EQ(g.Id(1), "A");
  EXPECT_EQ(g.SavesAfter(from), 1);
}

TEST(WdgTableEdit, AutoAdvanceCharMovesOnOnceTheTextIsFull) {
  ProgramGrid g(3);
  // With a limit of 4 the fourth character fills the text, which saves it and moves to the next
  // cell.
  g.cell->SetAutoAdvanceChar(true);
  g.cell->SetMaxLength(4);
  g.ShowActive();
  ProgramGrid::Key(Qt::Key_F2);
  g.table->Editor()->clear();
  ProgramGrid::Type("ABC");
  EXPECT_TRUE(g.table->IsEditing());
  ProgramGrid::Type("D");
  EXPECT_FALSE(g.table->IsEditing());
  EXPECT_EQ(g.Id(1), "ABCD");
  EXPECT_EQ(g.Active(), std::make_pair(1, 2));
}

TEST(WdgTableEdit, AlwaysEditingOpensTheEditorOnEveryActiveCell) {
  ProgramGrid g(3);
  g.table->SetOptions(otoAlwaysEditing);
  g.ShowActive();
  QApplication::processEvents();
  ASSERT_TRUE(g.table->IsEditing());
  g.table->Editor()->setText("X1");
  // In this mode Esc does not end the edit, so "X1" is still there when Down saves it.
  ProgramGrid::Key(Qt::Key_Escape); // does not end the edit
  EXPECT_TRUE(g.table->IsEditing());
  // Down saves the edit, moves to (2, 1) and opens the editor again there.
  ProgramGrid::Key(Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(g.Id(1), "X1");
  EXPECT_EQ(g.Active(), std::make_pair(2, 1));
  EXPECT_TRUE(g.table->IsEditing());
}

TEST(WdgTableEdit, AnAlwaysEditingGridFilledWhileHiddenOpensItsEditorOnShowing) {
  // With no programs the row limit is 1, so only the heading row exists and there is nothing to
  // edit.
  ProgramGrid g(0);
  g.table->SetOptions(otoAlwaysEditing);
  QApplication::processEvents(); // the options' own start found no row to edit
  // The programs arrive while the grid is hidden, and the editor still stays closed until the grid
  // is shown.
  g.SetPrograms(3);
  QApplication::processEvents();
  ASSERT_FALSE(g.table->IsEditing());
  g.ShowActive();
  QApplication::processEvents();
  EXPECT_TRUE(g.table->IsEditing());
}

TEST(WdgTableEdit, TheEditorHidesDuringARedrawLockAndComesBackWithTheFocus) {
  ProgramGrid g(3);
  g.ShowActive();
  ProgramGrid::Type("AB");
  // Under the lock the editor hides and the table itself holds the focus.
  g.table->EnableRedraw(false);
  EXPECT_FALSE(g.table->Editor()->isVisible());
  EXPECT_TRUE(g.table->hasFocus());
  g.table->EnableRedraw(true);
  EXPECT_TRUE(g.table->Editor()->isVisible());
  EXPECT_TRUE(g.table->Editor()->hasFocus());
  EXPECT_EQ(g.table->Editor()->geometry(), g.CellRect(1, 1).adjusted(0, 0, -1, -1)); // inside the lines
  EXPECT_EQ(g.table->Editor()->text(), "AB");
}

// A window whose first control is not the grid: when the editor goes or hides, the focus is the
// grid's, never passed on to that control, so the next key typed still edits.
TEST(WdgTableEdit, AnEditorThatGoesOrHidesLeavesTheFocusInTheGrid) {
  // Before the window: the focus moves again while the window closes at the end.
  bool passedOn = false;
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* before = new QLineEdit(&window);
  layout->addWidget(before);
  // Made without a parent and then reparented, so the window owns the grid and deletes it.
  auto* g = new ProgramGrid(3);
  g->setParent(&window);
  layout->addWidget(g);
  window.resize(800, 450);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  g->table->setFocus();
  QApplication::processEvents();
  // passedOn turns true if the focus ever lands on the line edit placed before the grid; the grid
  // is the connection's context object.
  QObject::connect(qApp, &QApplication::focusChanged, g,
                   [&passedOn, before](QWidget*, QWidget* now) { passedOn |= now == before; });

  ProgramGrid::Type("A");
  g->table->EnableRedraw(false);
  EXPECT_TRUE(g->table->hasFocus());
  g->table->EnableRedraw(true);
  EXPECT_TRUE(g->table->Editor()->hasFocus());
  // Down saves "A" and closes the editor, and the focus stays in the table.
  ProgramGrid::Key(Qt::Key_Down);
  EXPECT_EQ(g->Id(1), "A");
  EXPECT_TRUE(g->table->hasFocus());
  ProgramGrid::Type("B");
  ASSERT_TRUE(g->table->IsEditing());
  ProgramGrid::Key(Qt::Key_Escape);
  EXPECT_TRUE(g->table->hasFocus());
  EXPECT_FALSE(passedOn);
}

TEST(WdgTableEdit, ARowLimitBelowTheActiveRowMovesItToTheNewLastRowSavingTheEdit) {
  ProgramGrid g(5);
  g.ShowActive();
  std::vector<std::pair<int, int>> changed;
  g.table->OnActiveCellChanged = [&](TWdgTable*, int r, int c) { changed.emplace_back(r, c); };
  // Ctrl+End moves to the last row, 5, and typing then opens the editor there.
  ProgramGrid::Key(Qt::Key_End, Qt::ControlModifier);
  ProgramGrid::Type("E5");
  // A limit of 3 keeps rows 0 to 2. The edit on row 5 is saved first, and then the active cell
  // moves to row 2.
  g.table->SetRowLimit(3);
  EXPECT_EQ(g.Active(), std::make_pair(2, 1));
  EXPECT_EQ(changed.back(), std::make_pair(2, 1));
  EXPECT_EQ(g.Id(5), "E5");
  EXPECT_FALSE(g.table->IsEditing());
  // Row 3 is past the new limit, so it has no rectangle.
  EXPECT_TRUE(g.CellRect(3, 1).isNull());
}

TEST(WdgTableEdit, OnSizeCellEditorPlacesTheEditorAndGivesItABorder) {
  ProgramGrid g(3);
  g.table->OnSizeCellEditor = [](TWdgTable*, int, int, QRect& rect, TWdgTblEditorStyle& style) {
    rect.adjust(2, 2, 40, 0);
    style = tesBorder;
  };
  g.ShowActive();
  ProgramGrid::Key(Qt::Key_F2);
  ASSERT_TRUE(g.table->IsEditing());
  // The handler's +40 on the right combines with the table's own −1 to give 39, and its 0 at the
  // bottom leaves −1.
  EXPECT_EQ(g.table->Editor()->geometry(), g.CellRect(1, 1).adjusted(2, 2, 39, -1));
  EXPECT_TRUE(g.table->Editor()->hasFrame());
}

TEST(WdgTableEdit, TheClickThatFocusesTheGridNeverStartsAnEdit) {
  ProgramGrid g(3);
  g.ShowActive();
  g.after->setFocus();
  QApplication::processEvents();
  // This click only gives the grid the focus, even though it lands on the active cell.
  g.Click(g.At(1, 1));
  EXPECT_TRUE(g.table->hasFocus());
  EXPECT_FALSE(g.table->IsEditing());
  // The second click lands on the active cell of a focused grid, so it opens the editor.
  g.Click(g.At(1, 1));
  EXPECT_TRUE(g.table->IsEditing());
}

TEST(WdgTableEdit, ACellComponentThatGoesAwayLeavesItsColumnsPlain) {
  ProgramGrid g(3);
  g.ShowActive();
  // When the cell component is deleted, the columns lose their pointer to it.
  delete g.cell;
  g.cell = nullptr;
  EXPECT_EQ(g.table->Columns().Column(1)->DefaultCell(), nullptr);
  EXPECT_EQ(g.ColourIn(2, 1), g.table->Color()); // background only
  ProgramGrid::Key(Qt::Key_F2);
  EXPECT_FALSE(g.table->IsEditing());
}

// An application that positions its data source on the row the table enters answers every data
// request, the one that asks whether the edit can be saved included, for the right row.
TEST(WdgTableEdit, EveryDataRequestOfAnEditComesAfterItsRowIsEntered) {
  ProgramGrid g(3);
  int entered = -1;
  g.table->OnEnteringRow = [&entered](TWdgTable*, int row) { entered = row; };
  // A copy of the form's callback, so the wrapper can pass on the requests it accepts.
  const auto shown = g.table->OnGetCellData;
  std::vector<int> wrongRows;
  // Requests for any row other than the last one entered are recorded and left unanswered.
  g.table->OnGetCellData = [&](TWdgTable* t, int row, int col, QString*& data, TWdgCellDataPurpose purpose) {
    if (row != entered) wrongRows.push_back(row);
    else shown(t, row, col, data, purpose);
  };
  g.ShowActive();
  ASSERT_NE(entered, 1); // painting left the data source on another row
  ProgramGrid::Key(Qt::Key_F2);
  QApplication::processEvents();
  EXPECT_TRUE(g.table->IsEditing());
  EXPECT_TRUE(wrongRows.empty());
}
