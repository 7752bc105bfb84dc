// Editing in the aligned grid: when the editor opens, the edit events and their order,
// Escape, Enter and the walk to the next editable cell, the Tab walk, and the focus.
#include "GridTestSupport.h"

#include <QLineEdit>
#include <string>
#include <vector>

namespace {
using namespace liststest;
using Events = std::vector<std::string>;

// An editing grid (goEditing, goTabs) with texts "c,r" in every cell, that records its edit
// events as "before c,r", "after c,r" and "cancel c,r"; a line edit after it takes the focus
// when it leaves.
struct EditForm : GridForm {
  // Filled by the three handlers set in the constructor, in the order the grid reports them; the
  // tests compare it whole, so an extra, missing or reordered report fails them.
  Events events;
  // Tests move the focus here to make the grid lose it, and the test without goTabs expects Tab to
  // land on it.
  QLineEdit* other = new QLineEdit(this);
  EditForm() {
    // Adds goEditing and goTabs to the options the grid already has; tests that need one of them
    // off clear it again with & ~TGridOptions(...).
    grid->SetOptions(grid->Options() | goEditing | goTabs);
    // Columns 0 to 3 and rows 0 to 3 each hold their own coordinates, e.g. (2,1) holds "2,1", so a
    // test can tell from a cell's text whether it was kept, changed or restored.
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) grid->SetCells(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
    // Builds one handler per event kind. The inner lambda keeps only the pointer what, so it must
    // point to storage that outlives the grid, as the string literals below do.
    const auto record = [this](const char* what) {
      return [this, what](TStringAlignGrid*, int col, int row) {
        events.push_back(std::string(what) + " " + std::to_string(col) + "," + std::to_string(row));
      };
    };
    grid->OnBeforeEdit = record("before");
    grid->OnAfterEdit = record("after");
    grid->OnCancelEdit = record("cancel");
    other->setObjectName(QStringLiteral("Other"));
    other->move(10, height() - 40);
  }
  // Shows the form, makes (col,row) the current cell and gives the grid the focus, in that order;
  // with goAlwaysShowEditor the editor is already open once this returns, as the tests assert.
  void Start(int col, int row) {
    Show();
    grid->FocusCell(col, row);
    grid->setFocus();
  }
  QPoint Current() const { return QPoint(grid->Col(), grid->Row()); }
  // The editor counts as open only while it is visible; after Return or Escape the tests expect it
  // hidden.
  bool Editing() const { return Editor()->isVisible(); }
};

// Runs the pending events once. Some "after" and "cancel" reports are only checked after it, while
// the test on leaving the grid checks that losing the focus reports without it.
void Settle() { QCoreApplication::processEvents(); }

TEST(AlignGridEdit, F2OpensTheEditorOnTheCellAndEnterEndsTheEditOnce) {
  EditForm form;
  form.Start(2, 1);
  form.Key(Qt::Key_F2);
  ASSERT_TRUE(form.Editing());
  EXPECT_EQ(form.Editor()->geometry(), form.grid->CellRect(2, 1));
  EXPECT_EQ(form.Editor()->text(), QStringLiteral("2,1"));
  EXPECT_EQ(form.events, Events({"before 2,1"}));
  // End puts the cursor behind "2,1", so the "x" is appended and the cell reads "2,1x" rather than
  // being replaced.
  form.Key(Qt::Key_End);
  form.Type("x");
  EXPECT_EQ(form.grid->Cells(2, 1), QStringLiteral("2,1x")) << "the cell follows the editor";
  form.Key(Qt::Key_Return);
  EXPECT_FALSE(form.Editing());
  Settle();
  EXPECT_EQ(form.events, Events({"before 2,1", "after 2,1"}));
  form.Key(Qt::Key_Down);
  Settle();
  // The move to the next row happens after the edit has ended, so it must not add a second "after
  // 2,1".
  EXPECT_EQ(form.events, Events({"before 2,1", "after 2,1"})) << "moving on does not end it again";
  EXPECT_EQ(form.grid->Cells(2, 1), QStringLiteral("2,1x"));
}

// Escape puts the cell back to the text it had when the edit began, though the cell already
// followed the typing, and reports "cancel" with no "after".
TEST(AlignGridEdit, EscapeRestoresTheTextOfTheStartAndReportsACancelNotAnEnd) {
  EditForm form;
  form.Start(1, 2);
  form.Key(Qt::Key_F2);
  form.Type("new text");
  EXPECT_EQ(form.grid->Cells(1, 2), QStringLiteral("new text"));
  form.Key(Qt::Key_Escape);
  EXPECT_EQ(form.grid->Cells(1, 2), QStringLiteral("1,2"));
  EXPECT_FALSE(form.Editing());
  Settle();
  form.Key(Qt::Key_Right);
  Settle();
  EXPECT_EQ(form.events, Events({"before 1,2", "cancel 1,2"}));

  // Right moved the current cell to (2,2), so this edit runs there; EndEdit(true) is expected to
  // restore "2,2" and report a cancel just as Escape does.
  form.grid->StartEdit();
  form.Type("again");
  form.grid->EndEdit(true);
  Settle();
  EXPECT_EQ(form.grid->Cells(2, 2), QStringLiteral("2,2"));
  EXPECT_EQ(form.events.back(), "cancel 2,2");
}

// A printable key opens the editor with that character replacing the whole text. On (3,3), made
// not editable through the model, the same kind of key goes to OnKeyPress, and the cell text
// stays.
TEST(AlignGridEdit, ACharacterOpensTheEditorWithItOrGoesToOnKeyPressWhereNoEditIsAllowed) {
  EditForm form;
  QString pressed;
  form.grid->OnKeyPress = [&](TStringAlignGrid*, QChar& key) { pressed += key; };
  form.grid->Model().SetEditCell(3, 3, false);
  form.Start(1, 1);
  form.Type("7");
  ASSERT_TRUE(form.Editing());
  EXPECT_EQ(form.Editor()->text(), QStringLiteral("7")) << "the character replaces the text";
  EXPECT_EQ(form.grid->Cells(1, 1), QStringLiteral("7"));
  form.Key(Qt::Key_Return);
  Settle();
  form.grid->FocusCell(3, 3);
  form.grid->setFocus();
  form.Type("q");
  EXPECT_FALSE(form.Editing());
  EXPECT_EQ(pressed, QStringLiteral("q"));
  EXPECT_EQ(form.grid->Cells(3, 3), QStringLiteral("3,3"));
}

// With AutoEditNextCell, Return moves on and reopens the editor. From (1,1) it skips column 2,
// which may not be edited, and stops at (3,1) although column 3 has no tab stop; Return at the
// last column wraps to column 1 of the next row.
TEST(AlignGridEdit, EnterGoesOnToTheNextEditableCellSkippingCellsButNotTabStops) {
  EditForm form;
  form.grid->AutoEditNextCell = true;
  form.grid->Model().SetEditCol(2, false);
  form.grid->SetTabStops(3, false);
  form.Start(1, 1);
  form.Key(Qt::Key_F2);
  form.Key(Qt::Key_Return);
  Settle();
  EXPECT_EQ(form.Current(), QPoint(3, 1));
  EXPECT_TRUE(form.Editing());
  EXPECT_EQ(form.events, Events({"before 1,1", "after 1,1", "before 3,1"}));
  form.Key(Qt::Key_Return);
  Settle();
  EXPECT_EQ(form.Current(), QPoint(1, 2)) << "over the end of the row";
}

// Only (3,3) may be edited. Return there walks past the last cell: the grid adds one row (RowCount
// 4 becomes 5), finds nothing editable, leaves the current cell at (3,3) and keeps the editor
// closed.
TEST(AlignGridEdit, TheWalkAfterEnterAddsOneRowAtMostWhenNoNewCellMayBeEdited) {
  EditForm form;
  form.grid->AutoEditNextCell = true;
  form.grid->SetEditable(false);
  form.grid->Model().SetEditCell(3, 3, true);
  form.Start(3, 3);
  form.Key(Qt::Key_F2);
  ASSERT_TRUE(form.Editing());
  form.Key(Qt::Key_Return);
  Settle();
  EXPECT_EQ(form.grid->RowCount(), 5);
  EXPECT_EQ(form.Current(), QPoint(3, 3));
  EXPECT_FALSE(form.Editing());
}

// With the editor always shown, Down moves to (1,2) and starts the edit there before "after 1,1"
// is reported, so the handler already sees (1,2) as current.
TEST(AlignGridEdit, TheEndOfAnEditByMovingIsReportedAfterTheMove) {
  EditForm form;
  form.grid->SetOptions(form.grid->Options() | goAlwaysShowEditor);
  QPoint currentAtEnd;
  form.grid->OnAfterEdit = [&](TStringAlignGrid* grid, int col, int row) {
    form.events.push_back("after " + std::to_string(col) + "," + std::to_string(row));
    currentAtEnd = QPoint(grid->Col(), grid->Row());
  };
  form.Start(1, 1);
  ASSERT_TRUE(form.Editing()) << "always shown";
  form.Type("z");
  form.Key(Qt::Key_Down); // the editor hands it to the grid
  EXPECT_EQ(form.Current(), QPoint(1, 2));
  Settle();
  EXPECT_EQ(form.events, Events({"before 1,1", "before 1,2", "after 1,1"}));
  EXPECT_EQ(currentAtEnd, QPoint(1, 2));
  EXPECT_TRUE(form.Editing());
  EXPECT_EQ(form.Editor()->text(), QStringLiteral("1,2"));
}

// name labels the failures; rule goes into AfterLastCellTab; from and to are the current cell
// before and after one Tab, or Shift+Tab when shift is set; rows is the RowCount expected
// afterwards.
struct TabCase {
  const char* name;
  t_lastcell rule;
  QPoint from;
  bool shift;
  QPoint to;
  int rows;
};

TEST(AlignGridEdit, TabWalksAndTheRuleAfterTheLastCellDecides) {
  using L = t_lastcell;
  // The cases treat (1,1) as the first cell Tab reaches and (3,3) as the last. After (3,3),
  // lc_first goes back to (1,1), lc_stop stays, and lc_newcolrow adds row 4 and goes to (1,4).
  const TabCase cases[] = {
      {"next column", L::lc_first, {1, 1}, false, {2, 1}, 4},
      {"next row", L::lc_first, {3, 1}, false, {1, 2}, 4},
      {"last cell, start again", L::lc_first, {3, 3}, false, {1, 1}, 4},
      {"last cell, stop", L::lc_stop, {3, 3}, false, {3, 3}, 4},
      {"last cell, new row", L::lc_newcolrow, {3, 3}, false, {1, 4}, 5},
      {"Shift+Tab back over the row start", L::lc_first, {1, 2}, true, {3, 1}, 4},
      {"Shift+Tab at the first cell", L::lc_stop, {1, 1}, true, {1, 1}, 4},
  };
  for (const auto& c : cases) {
    // A new form for each case, so a row added or a cell moved in one case does not carry into the
    // next.
    EditForm form;
    form.grid->AfterLastCellTab = c.rule;
    form.Start(c.from.x(), c.from.y());
    form.Key(Qt::Key_Tab, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(form.Current(), c.to) << c.name;
    EXPECT_EQ(form.grid->RowCount(), c.rows) << c.name;
    EXPECT_TRUE(form.grid->hasFocus()) << c.name << ": Tab stays in the grid";
  }
}

// Column 2 has no tab stop, so Tab goes from (1,1) to (3,1). After F2, Tab from (3,1) wraps to
// (1,2) with the editor open there, and the end at (3,1) is reported after the new start.
TEST(AlignGridEdit, TabSkipsColumnsWithoutATabStopAlsoFromTheEditor) {
  EditForm form;
  form.grid->SetTabStops(2, false);
  form.Start(1, 1);
  form.Key(Qt::Key_Tab);
  EXPECT_EQ(form.Current(), QPoint(3, 1));
  form.Key(Qt::Key_F2);
  form.Key(Qt::Key_Tab);
  EXPECT_EQ(form.Current(), QPoint(1, 2));
  EXPECT_TRUE(form.Editing()) << "the editor goes along";
  Settle();
  EXPECT_EQ(form.events, Events({"before 3,1", "before 1,2", "after 3,1"}));
}

TEST(AlignGridEdit, WithoutGoTabsTabLeavesTheGrid) {
  EditForm form;
  // Clears goTabs alone; goEditing stays set.
  form.grid->SetOptions(form.grid->Options() & ~TGridOptions(goTabs));
  form.Start(1, 1);
  form.Key(Qt::Key_Tab);
  EXPECT_EQ(form.Current(), QPoint(1, 1));
  EXPECT_TRUE(form.other->hasFocus());
}

// The editor is built directly rather than opened by the grid. Until Bind gives it a cell, the
// typed characters are dropped; after Bind(1,1) the same keys are taken.
TEST(AlignGridEdit, TheEditorDropsCharactersWhileItIsBoundToNoCell) {
  EditForm form;
  form.Show();
  TNewInplaceEdit editor(form.grid, &form);
  editor.show();
  editor.setFocus();
  QTest::keyClicks(&editor, QStringLiteral("abc"));
  EXPECT_EQ(editor.text(), QString());
  editor.Bind(1, 1);
  QTest::keyClicks(&editor, QStringLiteral("abc"));
  EXPECT_EQ(editor.text(), QStringLiteral("abc"));
}

// The edit ends as soon as the focus moves to other, with no Settle before the check. When the
// grid gets the focus back, the editor reopens once events have run, and it keeps the selection
// made before: start 1, length 2 of "2,2" gives ",2".
TEST(AlignGridEdit, LeavingTheGridEndsTheEditAtOnceAndComingBackRestoresTheEditor) {
  EditForm form;
  form.grid->SetOptions(form.grid->Options() | goAlwaysShowEditor);
  form.Start(2, 2);
  ASSERT_TRUE(form.Editing());
  form.Editor()->setSelection(1, 2);
  form.other->setFocus();
  EXPECT_EQ(form.events, Events({"before 2,2", "after 2,2"})) << "reported at once, not posted";
  EXPECT_FALSE(form.Editing());
  EXPECT_TRUE(form.other->hasFocus());

  form.grid->setFocus();
  Settle();
  ASSERT_TRUE(form.Editing());
  EXPECT_EQ(form.Editor()->selectionStart(), 1);
  EXPECT_EQ(form.Editor()->selectedText(), QStringLiteral(",2"));
  EXPECT_EQ(form.events.back(), "before 2,2");
}

// The editor takes its settings from cell (3,2). The right alignment set for column 3 shows both
// in the editor's own Alignment() and in Qt's alignment flags.
TEST(AlignGridEdit, TheEditorTakesTheCellsAlignmentFontAndColour) {
  EditForm form;
  form.grid->Model().SetAlignCol(3, TMyAlign::alRight);
  form.grid->SetColorCell(3, 2, QColor(255, 255, 0));
  form.grid->GetFontCell(3, 2).SetBold(true);
  form.Start(3, 2);
  form.Key(Qt::Key_F2);
  EXPECT_EQ(form.Editor()->Alignment(), TMyAlign::alRight);
  EXPECT_TRUE(form.Editor()->alignment() & Qt::AlignRight);
  EXPECT_TRUE(form.Editor()->font().bold());
  EXPECT_EQ(form.Editor()->palette().color(QPalette::Base), QColor(255, 255, 0));
}

// Row 2 may not be edited, so F2 on (1,2) opens nothing. With goEditing cleared, F2 on (1,1),
// which may be edited, opens nothing either, and neither attempt reports an event.
TEST(AlignGridEdit, NoEditorWithoutGoEditingOrOnACellThatMayNotBeEdited) {
  EditForm form;
  form.grid->Model().SetEditRow(2, false);
  form.Start(1, 2);
  form.Key(Qt::Key_F2);
  EXPECT_FALSE(form.Editing());
  form.grid->FocusCell(1, 1);
  form.grid->SetOptions(form.grid->Options() & ~TGridOptions(goEditing));
  form.Key(Qt::Key_F2);
  EXPECT_FALSE(form.Editing());
  EXPECT_TRUE(form.events.empty());
}
} // namespace

// Reading a saved form ends with Loaded(): the texts read take their cells and the edit
// state is cleared, the editor hidden.
TEST(AlignGridEdit, LoadingTakesTheStoredTextsAndClearsTheEdit) {
  // The read supplies only cell (1,1). After Loaded() the editor is hidden and no edit is in
  // progress. The test expects (1,1) to read "read" and (1,2), which is not among the texts read
  // and was being edited, to come back empty.
  EditForm form;
  form.Start(1, 2);
  form.Key(Qt::Key_F2);
  ASSERT_TRUE(form.Editing());
  form.grid->Store().Read(QStringLiteral("Cells"), {{1, 1, QStringLiteral("read")}});
  form.grid->Loaded();
  EXPECT_FALSE(form.Editing());
  EXPECT_FALSE(form.grid->EditInProgress());
  EXPECT_EQ(form.grid->Cells(1, 1), QStringLiteral("read"));
  EXPECT_EQ(form.grid->Cells(1, 2), QString());
}
