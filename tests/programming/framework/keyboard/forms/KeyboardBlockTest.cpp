// Copy, paste, fill, Multi Select, Clear All and the window of recently used keys, worked
// through the editor's popup menus and dialogs.
#include "KbdEditorFixture.h"

#include "programming/framework/keyboard/KbdPad.h"
#include "programming/framework/keyboard/forms/TClipboardfrm.h"
#include "programming/framework/keyboard/forms/TKbdGrid.h"
#include "programming/framework/keyboard/forms/TKbdPadView.h"
#include "programming/framework/keyboard/forms/TKbdRangeBox.h"
#include "programming/framework/keyboard/forms/TKeyFillForm.h"
#include "programming/framework/keyboard/forms/TMultiSel.h"
#include "programming/framework/keyboard/forms/TPepBtn.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

namespace {
// Adds range-dialog answers and access to the window of recently used keys on top of the editor
// fixture.
class KeyboardBlock : public KbdEditorFixture {
protected:
  // Sets a range dialog's spin edits (from 1) as a user types them, first values first.
  static void SetRange(TKbdRangeBox* box, int c1, int c2, int r1, int r2) {
    // Setting the first column can raise the last column's minimum and value, so the first values
    // go in before the last ones.
    box->SpinEdit1->setValue(c1);
    box->SpinEdit2->setValue(c2);
    box->SpinEdit3->setValue(r1);
    box->SpinEdit4->setValue(r2);
  }
  // Must be called before the menu item that opens the Fill dialog; the answer then clicks OK from
  // inside that dialog.
  static void AnswerFill(int c1, int c2, int r1, int r2) {
    WhenModal([=](QWidget* modal) {
      auto* dialog = qobject_cast<TKeyFillForm*>(modal);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Fill With Key"));
      SetRange(dialog->Cells, c1, c2, r1, r2);
      QTest::mouseClick(dialog->BitBtnOK, Qt::LeftButton);
    });
  }
  // `action` is a button's object name in the Multi Select dialog, such as "CopyButton",
  // "CutButton" or "DeleteButton".
  static void AnswerMultiSelect(int c1, int c2, int r1, int r2, const char* action) {
    WhenModal([=](QWidget* modal) {
      auto* dialog = qobject_cast<TMultiSel*>(modal);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Multi Selelect"));
      SetRange(dialog->Keys, c1, c2, r1, r2);
      QTest::mouseClick(dialog->findChild<QPushButton*>(QLatin1String(action)), Qt::LeftButton);
    });
  }
  // Titles in list order; the window shows the same list with the newest key first.
  QStringList Recent() const { return Titles(editor->Clipboard().recentKeys); }
  TPepBtn* UsedKeyAt(int column, int row) const {
    // Cells here are the used-keys window's own grid, not the editor's.
    const KbdButton* b = editor->UsedKeys()->Pad().Covering(column, row);
    return b ? editor->UsedKeys()->View()->Button(b->id) : nullptr;
  }
};

// A Quad covers two columns and two rows, so pasted at (4,1) it also takes (5,2); the single it
// replaces goes to the recent list.
TEST_F(KeyboardBlock, ACopiedQuadPastedOntoASingleReplacesItAndListsTheSingle) {
  Put(0, 6, 3, QStringLiteral("Quad"), 2, 0x00FF00);
  Put(4, 1, 0, QStringLiteral("Single"), 1);
  TKeyboard& kbd = Open();
  RightClickKey(0, 6);
  EXPECT_TRUE(kbd.PopupMenu1->isVisible());
  // Paste stays disabled until something has been copied.
  EXPECT_FALSE(kbd.Paste1->isEnabled());
  kbd.Copy1->trigger();
  // Triggering an action does not close its menu, so the menu is hidden before the next right
  // click opens one.
  kbd.PopupMenu1->hide();
  EXPECT_TRUE(kbd.Paste1->isEnabled());
  RightClickKey(4, 1);
  kbd.Paste1->trigger();
  TPepBtn* pasted = KeyAt(5, 2);
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted, KeyAt(4, 1));
  EXPECT_EQ(pasted->Caption(), QStringLiteral("Quad"));
  // Two cells of 50 x 42 plus the 1-pixel gap between them: 2 * 50 + 1 by 2 * 42 + 1.
  EXPECT_EQ(pasted->geometry().size(), QSize(101, 85));
  EXPECT_EQ(Recent(), QStringList{QStringLiteral("Single")});
  kbd.ViewUseedKeys1->trigger();
  ASSERT_NE(UsedKeyAt(0, 0), nullptr);
  EXPECT_EQ(UsedKeyAt(0, 0)->Caption(), QStringLiteral("Single"));
}

// Special Paste takes the copied Dual's shape and colour; the target keeps its caption and its key
// index 1, and after OK both of its cells carry that key.
TEST_F(KeyboardBlock, SpecialPasteGivesShapeAndColourButKeepsKeyAndCaption) {
  Put(0, 0, 1, QStringLiteral("Red"), 3, 0x0000FF);
  Put(3, 5, 0, QStringLiteral("Clear"), 1);
  TKeyboard& kbd = Open();
  RightClickKey(0, 0);
  kbd.Copy1->trigger();
  RightClickKey(3, 5);
  kbd.SpecialPaste1->trigger();
  TPepBtn* key = KeyAt(3, 5);
  EXPECT_EQ(key, KeyAt(4, 5));
  EXPECT_EQ(key->Caption(), QStringLiteral("Clear"));
  EXPECT_EQ(key->KeyIndex(), 1);
  EXPECT_EQ(key->Colour(), 0x0000FF);
  CloseEditor();
  EXPECT_EQ(Entry(3, 5).buttonType, 1);
  EXPECT_EQ(Entry(3, 5).title, QStringLiteral("Clear"));
  EXPECT_EQ(Entry(4, 5).keyIndex, 1);
}

// PopupMenu2 is the grid's menu for empty cells, and its paste items follow the same copy as the
// key's menu.
TEST_F(KeyboardBlock, TheGridsPasteItemsFollowACopyAndPasteIntoTheCellClicked) {
  Put(0, 0, 0, QStringLiteral("Source"), 2, 0x00FFFF);
  TKeyboard& kbd = Open();
  ClickCell(5, 5, Qt::RightButton);
  EXPECT_TRUE(kbd.PopupMenu2->isVisible());
  EXPECT_FALSE(kbd.Paste2->isEnabled()) << "nothing copied yet";
  kbd.PopupMenu2->hide();
  RightClickKey(0, 0);
  kbd.Copy1->trigger();
  kbd.PopupMenu1->hide();
  ClickCell(5, 5, Qt::RightButton);
  EXPECT_TRUE(kbd.Paste2->isEnabled());
  EXPECT_TRUE(kbd.SpecialPaste2->isEnabled());
  kbd.Paste2->trigger();
  ASSERT_NE(KeyAt(5, 5), nullptr);
  EXPECT_EQ(KeyAt(5, 5)->Caption(), QStringLiteral("Source"));
  ClickCell(7, 7, Qt::RightButton);
  kbd.SpecialPaste2->trigger();
  ASSERT_NE(KeyAt(7, 7), nullptr);
  // Pasted onto an empty cell, Special Paste has no caption or key to keep, so the key gets an
  // empty caption and key index -1.
  EXPECT_EQ(KeyAt(7, 7)->Caption(), QString());
  EXPECT_EQ(KeyAt(7, 7)->KeyIndex(), -1);
  EXPECT_EQ(KeyAt(7, 7)->Colour(), 0x00FFFF);
}

// Columns 1 to 10 and rows 1 to 2 are 20 cells. Twenty fills plus the source key at (4,6) give 21
// keys, and the two keys they replaced are listed.
TEST_F(KeyboardBlock, FillWithASingleReplacesTheRangesKeysAndListsThem) {
  Put(4, 6, 0, QStringLiteral("Fill"), 2, 0x00FF00);
  Put(0, 0, 0, QStringLiteral("Was here"));
  Put(9, 1, 0, QStringLiteral("And here"));
  TKeyboard& kbd = Open();
  AnswerFill(1, 10, 1, 2);
  RightClickKey(4, 6);
  kbd.FillwithKey1->trigger();
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 10; ++c) {
      ASSERT_NE(KeyAt(c, r), nullptr) << c << "," << r;
      EXPECT_EQ(KeyAt(c, r)->Caption(), QStringLiteral("Fill"));
    }
  EXPECT_EQ(kbd.Pad().Buttons().size(), 21u);
  EXPECT_EQ(Recent(), (QStringList{"Was here", "And here"}));
  EXPECT_TRUE(NoRoomMessages().isEmpty());
}

// One refused place gives exactly one no-room message; the asserts pin which cells of row 1 take a
// Triple.
TEST_F(KeyboardBlock, FillTakesEveryThirdColumnForATripleAndRefusesTheNinth) {
  Put(0, 10, 4, QStringLiteral("Triple"), 2);
  Put(0, 8, 1, QStringLiteral("Dual"), 3);
  TKeyboard& kbd = Open();
  AnswerFill(1, 9, 1, 1);
  RightClickKey(0, 10);
  kbd.FillwithKey1->trigger();
  EXPECT_EQ(NoRoomMessages(), QStringList{QStringLiteral("No room for this button here")});
  EXPECT_EQ(KeyAt(2, 0)->Caption(), QStringLiteral("Triple"));
  EXPECT_EQ(KeyAt(5, 0)->Caption(), QStringLiteral("Triple"));
  EXPECT_EQ(KeyAt(8, 0), nullptr);
  EXPECT_EQ(KeyAt(0, 0), nullptr);
  // Columns 1 to 4 in row 3 take two Duals, on (0,2)-(1,2) and (2,2)-(3,2), and nothing at column
  // 5.
  AnswerFill(1, 4, 3, 3);
  RightClickKey(0, 8);
  kbd.FillwithKey1->trigger();
  EXPECT_EQ(KeyAt(0, 2)->Caption(), QStringLiteral("Dual"));
  EXPECT_EQ(KeyAt(2, 2)->Caption(), QStringLiteral("Dual"));
  EXPECT_EQ(KeyAt(1, 2), KeyAt(0, 2));
  EXPECT_EQ(KeyAt(4, 2), nullptr);
}

TEST_F(KeyboardBlock, SpecialFillKeepsTheCellsKeysAndCancelFillsNothing) {
  Put(0, 5, 0, QStringLiteral("Look"), 2, 0x00FFFF);
  Put(1, 0, 0, QStringLiteral("Cash"), 1);
  TKeyboard& kbd = Open();
  // Cancel is answered first, so the first Fill must leave the pad with its 2 keys.
  WhenModal([](QWidget* modal) { QTest::mouseClick(qobject_cast<TKeyFillForm*>(modal)->BitBtnCancel, Qt::LeftButton); });
  RightClickKey(0, 5);
  kbd.FillwithKey1->trigger();
  // Two keys: the source and "Cash".
  EXPECT_EQ(kbd.Pad().Buttons().size(), 2u);
  AnswerFill(1, 2, 1, 1);
  RightClickKey(0, 5);
  kbd.SpecialFill1->trigger();
  // The empty cell gets the source's look with no caption. The existing key keeps its caption and
  // key index and takes only the colour.
  EXPECT_EQ(KeyAt(0, 0)->Caption(), QString());
  EXPECT_EQ(KeyAt(1, 0)->Caption(), QStringLiteral("Cash"));
  EXPECT_EQ(KeyAt(1, 0)->KeyIndex(), 1);
  EXPECT_EQ(KeyAt(1, 0)->Colour(), 0x00FFFF);
}

// A last row typed with a separator is the row its digits before the separator name: "1.2"
// fills row 1 alone, never rows 1 to 12, and ".5" typed over the row selected keeps it.
TEST_F(KeyboardBlock, ARowTypedWithASeparatorIsTheRowOfTheDigitsBeforeIt) {
  const struct {
    const char* typed;
    int rows; // filled
  } cases[] = {{"1.2", 1}, {"1,2", 1}, {".5", 3}, {",5", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Put(4, 11, 0, QStringLiteral("Fill"), 2);
    // Reassigning editor destroys the previous editor, which was never closed with OK.
    TKeyboard& kbd = Open(); // anew from the request, which only OK changes
    WhenModal([&c](QWidget* modal) {
      auto* dialog = qobject_cast<TKeyFillForm*>(modal);
      ASSERT_NE(dialog, nullptr);
      QSpinBox* lastRow = dialog->Cells->SpinEdit4;
      // The last row starts at 3, so a typed value that is refused shows up as three filled rows.
      lastRow->setValue(3);
      dialog->activateWindow();
      (void)QTest::qWaitForWindowActive(dialog);
      lastRow->setFocus(Qt::TabFocusReason);
      // As Tab leaves it: the row selected. Selected here too, as a busy machine may bring the
      // window's activation after the focus, and the focus then comes without Tab's reason.
      lastRow->selectAll();
      EXPECT_EQ(lastRow->findChild<QLineEdit*>()->selectedText(), QStringLiteral("3"));
      QTest::keyClicks(lastRow, QLatin1String(c.typed));
      QTest::mouseClick(dialog->BitBtnOK, Qt::LeftButton);
    });
    RightClickKey(4, 11);
    kbd.FillwithKey1->trigger();
    // Rows 0 to 10 of column 0 are checked: row index row is filled only if it is below the count,
    // so "1.2" fills row 0 alone.
    for (int row = 0; row < 11; ++row) EXPECT_EQ(KeyAt(0, row) != nullptr, row < c.rows) << "row " << row + 1;
  }
}

// The columns range from 1 to 10 and the rows from 1 to 12. The last value's minimum follows the
// first value and is raised with it, but a higher last value is kept.
TEST_F(KeyboardBlock, TheRangeDialogsKeepTheLastValueFromBelowTheFirst) {
  TKeyboard& kbd = Open();
  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<TMultiSel*>(modal);
    TKbdRangeBox* box = dialog->Keys;
    EXPECT_EQ(box->SpinEdit1->value(), 1);
    EXPECT_EQ(box->SpinEdit2->maximum(), 10);
    EXPECT_EQ(box->SpinEdit4->maximum(), 12);
    box->SpinEdit1->setValue(4);
    EXPECT_EQ(box->SpinEdit2->minimum(), 4);
    EXPECT_EQ(box->SpinEdit2->value(), 4) << "raised to the first column";
    box->SpinEdit2->setValue(8);
    box->SpinEdit1->setValue(6);
    EXPECT_EQ(box->SpinEdit2->value(), 8) << "a higher last value stays";
    box->SpinEdit3->setValue(12);
    EXPECT_EQ(box->SpinEdit4->value(), 12) << "minimum and maximum meet";
    QTest::mouseClick(dialog->CloseButton, Qt::LeftButton);
  });
  kbd.MultiSelect->trigger();
  EXPECT_FALSE(kbd.Paste1->isEnabled()) << "Close chose no action";
}

// The block is 3 by 2 cells and is read row by row. The Dual fills two cells, and empty cells
// become "There is No Key". It pastes back as the same block at (5,6), the Dual once.
TEST_F(KeyboardBlock, MultiSelectCopyGivesACellByCellBlockThatPastesBack) {
  Put(0, 0, 1, QStringLiteral("Dual"), 1);
  Put(0, 1, 0, QStringLiteral("Below"), 2);
  Put(2, 1, 0, QStringLiteral("Right"), 3);
  TKeyboard& kbd = Open();
  AnswerMultiSelect(1, 3, 1, 2, "CopyButton");
  kbd.MultiSelect->trigger();
  EXPECT_EQ(Titles(kbd.Clipboard().copyBuffer),
            (QStringList{"Dual", "Dual", "There is No Key", "Below", "There is No Key", "Right"}));
  EXPECT_EQ(kbd.Clipboard().blockWidth, 3);
  EXPECT_TRUE(kbd.Paste1->isEnabled());
  ClickCell(5, 6, Qt::RightButton);
  kbd.Paste2->trigger();
  ASSERT_NE(KeyAt(5, 6), nullptr);
  EXPECT_EQ(KeyAt(5, 6)->Caption(), QStringLiteral("Dual"));
  EXPECT_EQ(KeyAt(6, 6), KeyAt(5, 6));
  EXPECT_EQ(KeyAt(7, 6), nullptr);
  EXPECT_EQ(KeyAt(5, 7)->Caption(), QStringLiteral("Below"));
  EXPECT_EQ(KeyAt(7, 7)->Caption(), QStringLiteral("Right"));
  // Three keys in the level and three pasted.
  EXPECT_EQ(kbd.Pad().Buttons().size(), 6u);
}

// Delete removes A, B and C but copies nothing. Cut removes D and also puts it in the copy buffer.
TEST_F(KeyboardBlock, MultiSelectCutAndDeleteRemoveTheBlockAndListItNewestFirst) {
  Put(0, 0, 0, QStringLiteral("A"));
  Put(1, 0, 0, QStringLiteral("B"));
  Put(0, 1, 0, QStringLiteral("C"));
  Put(5, 5, 0, QStringLiteral("D"));
  TKeyboard& kbd = Open();
  AnswerMultiSelect(1, 2, 1, 2, "DeleteButton");
  kbd.MultiSelect->trigger();
  // The cells are taken column by column: A at (0,0), C at (0,1), then B at (1,0). The window
  // shows the list reversed, B first.
  EXPECT_EQ(Recent(), (QStringList{"A", "C", "B"}));
  EXPECT_EQ(KeyAt(0, 0), nullptr);
  EXPECT_FALSE(kbd.Paste1->isEnabled()) << "delete copies nothing";
  kbd.ViewUseedKeys1->trigger();
  EXPECT_EQ(UsedKeyAt(0, 0)->Caption(), QStringLiteral("B"));
  EXPECT_EQ(UsedKeyAt(1, 0)->Caption(), QStringLiteral("C"));
  EXPECT_EQ(UsedKeyAt(2, 0)->Caption(), QStringLiteral("A"));
  AnswerMultiSelect(6, 6, 6, 6, "CutButton");
  kbd.MultiSelect->trigger();
  EXPECT_EQ(KeyAt(5, 5), nullptr);
  EXPECT_EQ(Titles(kbd.Clipboard().copyBuffer), QStringList{QStringLiteral("D")});
  EXPECT_TRUE(kbd.Paste1->isEnabled());
  // D is the newest key, so the open window shows it first without being opened again.
  EXPECT_EQ(UsedKeyAt(0, 0)->Caption(), QStringLiteral("D")) << "the window was redrawn";
}

// Each answer is queued before the trigger, because the scripted prompter answers the question in
// the order queued.
TEST_F(KeyboardBlock, ClearAllAsksFirst) {
  Put(0, 0, 0, QStringLiteral("A"));
  Put(3, 3, 3, QStringLiteral("B"));
  TKeyboard& kbd = Open();
  prompter.answers << Prompter::No;
  kbd.Clear->trigger();
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Are you sure you want to clear the entire keyboard?"));
  EXPECT_EQ(prompter.shown[0].buttons, Prompter::Yes | Prompter::No);
  EXPECT_EQ(kbd.Pad().Buttons().size(), 2u);
  prompter.answers << Prompter::Yes;
  kbd.Clear->trigger();
  EXPECT_TRUE(kbd.Pad().Buttons().empty());
  EXPECT_EQ(Recent(), (QStringList{"A", "B"}));
  CloseEditor();
  // After OK every one of the 120 cells is written back as "Unused".
  for (const TKbdCell& cell : request.buttons) EXPECT_EQ(cell.props.title, QStringLiteral("Unused"));
}

TEST_F(KeyboardBlock, DeleteListsTheKey) {
  Put(2, 2, 2, QStringLiteral("Gone"), 1);
  TKeyboard& kbd = Open();
  // (2,3) is the lower cell of the Dual Vertical placed at (2,2), so the right click reaches the
  // same key.
  RightClickKey(2, 3);
  kbd.Delete1->trigger();
  EXPECT_EQ(KeyAt(2, 2), nullptr);
  EXPECT_EQ(Recent(), QStringList{QStringLiteral("Gone")});
  EXPECT_EQ(kbd.Clipboard().recentKeys[0].buttonType, 2);
}

// The window holds 54 keys in 9 columns by 6 rows, newest first. K59 is at (0,0), and cell (8,5)
// is place 5 * 9 + 8 = 53, which is K59 minus 53, K6. Column 9 stays empty.
TEST_F(KeyboardBlock, TheWindowShowsAtMost54KeysNewestFirst) {
  for (int n = 0; n < 60; ++n) Put(n % 10, n / 10, 0, QStringLiteral("K%1").arg(n));
  TKeyboard& kbd = Open();
  prompter.answers << Prompter::Yes;
  kbd.Clear->trigger();
  kbd.ViewUseedKeys1->trigger();
  TClipboardfrm* window = kbd.UsedKeys();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Clipboard For Recently Used Keys"));
  EXPECT_EQ(window->size(), QSize(499, 359));
  EXPECT_EQ(window->Pad().Buttons().size(), 54u);
  EXPECT_EQ(UsedKeyAt(0, 0)->Caption(), QStringLiteral("K59"));
  EXPECT_EQ(UsedKeyAt(8, 5)->Caption(), QStringLiteral("K6"));
  EXPECT_EQ(UsedKeyAt(9, 0), nullptr);
  QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
}

// A key copied in the window is the editor's copy too. Pasted at (2,8), the Dual also covers
// (3,8); pasted onto "Target" at (5,5), it also covers (6,5).
TEST_F(KeyboardBlock, AKeyCopiedInTheWindowIsTheEditorsToPaste) {
  Put(0, 0, 1, QStringLiteral("Old dual"), 2, 0x0000FF);
  Put(5, 5, 0, QStringLiteral("Target"));
  TKeyboard& kbd = Open();
  RightClickKey(0, 0);
  kbd.Delete1->trigger();
  kbd.ViewUseedKeys1->trigger();
  TClipboardfrm* window = kbd.UsedKeys();
  QTest::mouseClick(UsedKeyAt(0, 0), Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_TRUE(window->PopupMenu1->isVisible());
  window->Copy1->trigger();
  EXPECT_TRUE(kbd.Paste2->isEnabled());
  EXPECT_TRUE(kbd.SpecialPaste2->isEnabled());
  ClickCell(2, 8, Qt::RightButton);
  kbd.Paste2->trigger();
  ASSERT_NE(KeyAt(3, 8), nullptr);
  EXPECT_EQ(KeyAt(2, 8)->Caption(), QStringLiteral("Old dual"));
  EXPECT_EQ(KeyAt(2, 8)->Colour(), 0x0000FF);
  // And onto a key, through the key's popup.
  RightClickKey(5, 5);
  EXPECT_TRUE(kbd.Paste1->isEnabled());
  kbd.Paste1->trigger();
  EXPECT_EQ(KeyAt(6, 5), KeyAt(5, 5));
}

// The window's cells are 51 pixels apart across and 43 down, so (3 * 51 + 5, 5) is inside cell
// (3,0). The Quad pasted there also covers (4,1).
TEST_F(KeyboardBlock, TheEditorsCopyPastesIntoTheWindow) {
  Put(0, 0, 3, QStringLiteral("Quad"), 2);
  Put(4, 4, 0, QStringLiteral("Single"), 1);
  TKeyboard& kbd = Open();
  kbd.ViewUseedKeys1->trigger();
  TClipboardfrm* window = kbd.UsedKeys();
  QTest::mouseClick(window->View()->Grid(), Qt::RightButton, {}, QPoint(3 * 51 + 5, 5));
  EXPECT_FALSE(window->Paste1->isEnabled()) << "nothing copied yet";
  window->PopupMenu2->hide();
  RightClickKey(0, 0);
  kbd.Copy1->trigger();
  QTest::mouseClick(window->View()->Grid(), Qt::RightButton, {}, QPoint(3 * 51 + 5, 5));
  EXPECT_TRUE(window->Paste1->isEnabled());
  window->Paste1->trigger();
  ASSERT_NE(UsedKeyAt(4, 1), nullptr);
  EXPECT_EQ(UsedKeyAt(3, 0)->Caption(), QStringLiteral("Quad"));
  EXPECT_EQ(Recent(), QStringList{QStringLiteral("Quad")}) << "a key pasted here joins the list";
  // A Quad pasted in the last row has no room.
  QTest::mouseClick(window->View()->Grid(), Qt::RightButton, {}, QPoint(5, 5 * 43 + 5));
  window->Paste1->trigger();
  EXPECT_EQ(NoRoomMessages().size(), 1);
  EXPECT_EQ(prompter.shown.last().caption, QStringLiteral("ERROR!"));
}
} // namespace
