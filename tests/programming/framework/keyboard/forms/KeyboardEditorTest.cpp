// The editor as a user works it: keys created by clicking cells, moved by dragging,
// changed through Show/Modify, zoomed, and the level written back when it closes.
#include "KbdEditorFixture.h"

#include "platform/sys/FormRegistry.h"
#include "programming/framework/keyboard/KbdPad.h"
#include "programming/framework/keyboard/forms/KbdEditorForms.h"
#include "programming/framework/keyboard/forms/TButtonType.h"
#include "programming/framework/keyboard/forms/TClipboardfrm.h"
#include "programming/framework/keyboard/forms/TKbdPadView.h"
#include "programming/framework/keyboard/forms/TPepBtn.h"
#include "widgets/ColorValue.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

namespace {
// Adds answers to the Button Type dialog and a drag helper on top of the editor fixture.
class KeyboardEditor : public KbdEditorFixture {
protected:
  // Answers the Button Type dialog with a title, a type and a key, then OK; `after` runs on
  // the dialog once OK was pressed.
  static void AnswerButtonType(const QString& title, int type, int key, std::function<void(TButtonType&)> after = {}) {
    WhenModal([=](QWidget* modal) {
      auto* dialog = qobject_cast<TButtonType*>(modal);
      ASSERT_NE(dialog, nullptr);
      dialog->EditTitle->setText(title);
      dialog->BtnTypeCBox->setCurrentIndex(type);
      dialog->FunctCB->setCurrentIndex(key);
      QTest::mouseClick(dialog->BitBtnOK, Qt::LeftButton);
      // `after` runs once the OK click has returned, so it sees the dialog still shown when OK was
      // refused.
      if (after) after(*dialog);
    });
  }
  // The same, OK being refused: the dialog stays open with what was typed; then `then`
  // ends it.
  static void AnswerRefused(const QString& title, int type, int key, std::function<void(TButtonType&)> then) {
    // `then` must close the dialog; otherwise WhenModal reports the window left open and rejects
    // it.
    AnswerButtonType(title, type, key, [=](TButtonType& dialog) {
      EXPECT_TRUE(dialog.isVisible()) << "the refused dialog stays open";
      EXPECT_EQ(dialog.EditTitle->text(), title);
      EXPECT_EQ(dialog.BtnTypeCBox->currentIndex(), type);
      EXPECT_EQ(dialog.FunctCB->currentIndex(), key);
      then(dialog);
    });
  }
  // Does the same as CloseEditor.
  void btnOk() { QTest::mouseClick(editor->btnOK, Qt::LeftButton); }
  void Drag(TPepBtn* key, QPoint from, QPoint to) {
    QTest::mousePress(key, Qt::LeftButton, {}, from);
    QTest::mouseMove(key, from + QPoint(1, 1)); // within the drag distance: no drag yet
    // The move past the drag distance is what starts the drag.
    QTest::mouseMove(key, to);
    QTest::mouseRelease(key, Qt::LeftButton, {}, to);
  }
};

TEST_F(KeyboardEditor, TheWindowHasItsMenusAndShortcuts) {
  TKeyboard& kbd = Open();
  EXPECT_EQ(kbd.windowTitle(), QStringLiteral("Keyboard"));
  const QList<QAction*> menus = kbd.MainMenu1->actions();
  ASSERT_EQ(menus.size(), 3);
  EXPECT_EQ(menus[0]->text(), QStringLiteral("&Edit"));
  EXPECT_EQ(menus[1]->text(), QStringLiteral("&Zoom"));
  EXPECT_EQ(menus[2]->text(), QStringLiteral("&Print"));
  const struct {
    QAction* action;
    const char* text;
    QKeySequence shortcut;
  } items[] = {{kbd.MultiSelect, "&Multi Select", QKeySequence(QStringLiteral("Ctrl+M"))},
               {kbd.Clear, "&Clear All", QKeySequence(QStringLiteral("Ctrl+Del"))},
               {kbd.ViewUseedKeys1, "&View Used Keys", QKeySequence(QStringLiteral("Ctrl+V"))},
               {kbd.Zoomin, "Zoom &In", QKeySequence(QStringLiteral("Ctrl+I"))},
               {kbd.ZoomOut, "Zoom &Out", QKeySequence(QStringLiteral("Ctrl+O"))},
               {kbd.Grids1, "&Grids", QKeySequence()},
               {kbd.PageSetup1, "Page &Orientation...", QKeySequence()},
               {kbd.Print2, "&Print", QKeySequence(QStringLiteral("Ctrl+P"))}};
  for (const auto& item : items) {
    EXPECT_EQ(item.action->text(), QLatin1String(item.text));
    EXPECT_EQ(item.action->shortcut(), item.shortcut) << item.text;
  }
  // Grids starts checked. Zoom Out starts disabled because the editor opens at level 1.
  EXPECT_TRUE(kbd.Grids1->isChecked());
  EXPECT_FALSE(kbd.ZoomOut->isEnabled());
  QStringList popup;
  for (QAction* a : kbd.PopupMenu1->actions()) popup << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(popup, (QStringList{"&Copy", "&Paste", "&Delete", "Show/&Modify", "&Fill with this Key", "-", "&Special Fill", "Sp&ecial Paste"}));
  EXPECT_FALSE(kbd.Paste1->isEnabled());
  EXPECT_FALSE(kbd.Paste2->isEnabled());
  EXPECT_FALSE(kbd.SpecialPaste2->isEnabled());
  EXPECT_FALSE(kbd.UsedKeys()->isVisible());
  // The pad: 10 x (50 + 1) + 3 by 12 x (42 + 1) + 3.
  EXPECT_EQ(kbd.View()->size(), QSize(513, 519));
}

TEST_F(KeyboardEditor, ShortcutsReachTheirItems) {
  TKeyboard& kbd = Open();
  QTest::keyClick(&kbd, Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(kbd.Pad().Zoom(), 2);
  QTest::keyClick(&kbd, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(kbd.Pad().Zoom(), 1);
  QTest::keyClick(&kbd, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(kbd.UsedKeys()->isVisible());
  prompter.answers << Prompter::No;
  // The used-keys window just shown by Ctrl+V is separate, so the editor is activated again for
  // Ctrl+Del to reach it.
  kbd.activateWindow();
  QTest::keyClick(&kbd, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(prompter.Texts(), QStringList{QStringLiteral("Are you sure you want to clear the entire keyboard?")});
}

TEST_F(KeyboardEditor, ClickingAnEmptyCellCreatesAKeyFromButtonType) {
  Put(0, 0, 0, QStringLiteral("Old"));
  Open();
  AnswerButtonType(QStringLiteral("Cash key"), 0, 2);
  ClickCell(4, 3);
  TPepBtn* key = KeyAt(4, 3);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->Caption(), QStringLiteral("Cash key"));
  EXPECT_EQ(key->toolTip(), QStringLiteral("Cash key"));
  EXPECT_EQ(key->geometry().size(), QSize(50, 42));
  // The button face colour is written back as 0x8000000F, as the check after OK shows.
  EXPECT_EQ(key->Colour(), ColorValue::kButtonFace) << "a new key starts in the button face";
  EXPECT_EQ(editor->focusWidget(), key) << "the new key takes the focus";
  // Refused: a Dual Horizontal in the last column. The dialog keeps what was typed and
  // says how to make room; a Single then goes in with that title and key.
  AnswerRefused(QStringLiteral("Too wide"), 1, 1, [](TButtonType& dialog) {
    dialog.BtnTypeCBox->setCurrentIndex(0);
    QTest::mouseClick(dialog.BitBtnOK, Qt::LeftButton);
  });
  // Column 9 is the last column, and a Dual Horizontal needs the one to its right.
  ClickCell(9, 5);
  ASSERT_NE(KeyAt(9, 5), nullptr);
  EXPECT_EQ(KeyAt(9, 5)->Caption(), QStringLiteral("Too wide"));
  EXPECT_EQ(NoRoomMessages(), QStringList{QStringLiteral(
                                  "No room for this button here\nA Dual Horizontal key here would reach past the "
                                  "right edge of the keyboard: choose a narrower Btn Type, or put the key further "
                                  "left.")});
  // Cancel creates nothing.
  WhenModal([](QWidget* modal) { QTest::mouseClick(qobject_cast<TButtonType*>(modal)->BitBtnCancel, Qt::LeftButton); });
  ClickCell(6, 6);
  EXPECT_EQ(KeyAt(6, 6), nullptr);
  CloseEditor();
  EXPECT_EQ(Entry(4, 3).title, QStringLiteral("Cash key"));
  EXPECT_EQ(Entry(4, 3).keyIndex, 2);
  EXPECT_EQ(Entry(4, 3).buttonType, 0);
  // The button face colour as written back.
  EXPECT_EQ(Entry(4, 3).colour, 0x8000000F);
  EXPECT_EQ(Entry(9, 5).title, QStringLiteral("Too wide"));
  EXPECT_EQ(Entry(9, 5).keyIndex, 1);
  // Written as a Single, the type chosen after the refusal.
  EXPECT_EQ(Entry(9, 5).buttonType, 0);
}

TEST_F(KeyboardEditor, AKeyCreatedWhileZoomedGetsTheZoomedFont) {
  TKeyboard& kbd = Open();
  kbd.Zoomin->trigger();
  AnswerButtonType(QStringLiteral("Big"), 0, 1);
  ClickCell(1, 1);
  TPepBtn* key = KeyAt(1, 1);
  ASSERT_NE(key, nullptr);
  // Level 2 doubles the cell: 100 by 84. The font is doubled too, but the level is written back
  // with the base size.
  EXPECT_EQ(key->geometry().size(), QSize(100, 84));
  EXPECT_EQ(key->KeyFont().pointSize(), 2 * kbd.ButtonTypeDialog()->Key().font.size);
  const int base = kbd.ButtonTypeDialog()->Key().font.size;
  CloseEditor();
  EXPECT_EQ(Entry(1, 1).font.size, base);
}

TEST_F(KeyboardEditor, DraggingMovesAKeyToAFreeCell) {
  Put(0, 0, 0, QStringLiteral("Single"));
  Put(2, 4, 1, QStringLiteral("Dual"));
  Put(6, 5, 0, QStringLiteral("Blocker"));
  Open();
  // The drags below start at (10,10) inside a key, so a move of n * 51 across and m * 43 down
  // lands n cells right and m cells down.
  TPepBtn* single = KeyAt(0, 0);
  // A small move is no drag.
  QTest::mousePress(single, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(single, QPoint(11, 11));
  QTest::mouseRelease(single, Qt::LeftButton, {}, QPoint(11, 11));
  EXPECT_EQ(KeyAt(0, 0), single);
  // Onto any free cell: the cell under the mouse.
  Drag(single, QPoint(10, 10), QPoint(10 + 7 * 51, 10 + 9 * 43));
  EXPECT_EQ(KeyAt(0, 0), nullptr);
  EXPECT_EQ(KeyAt(7, 9), single);
  EXPECT_EQ(single->pos(), editor->View()->FromPad(QPoint(7 * 51, 9 * 43)));
  // The Dual Horizontal's right half would cover the blocker: refused.
  TPepBtn* dual = KeyAt(2, 4);
  // Three cells right and one down puts the Dual on (5,5)-(6,5), and (6,5) holds the blocker.
  Drag(dual, QPoint(10, 10), QPoint(10 + 3 * 51, 10 + 43));
  EXPECT_EQ(KeyAt(2, 4), dual);
  EXPECT_EQ(KeyAt(5, 5), nullptr);
  // One cell further left it fits.
  Drag(dual, QPoint(10, 10), QPoint(10 + 2 * 51, 10 + 43));
  EXPECT_EQ(KeyAt(4, 5), dual);
  EXPECT_EQ(KeyAt(5, 5), dual);
  CloseEditor();
  EXPECT_EQ(Entry(7, 9).title, QStringLiteral("Single"));
  EXPECT_EQ(Entry(4, 5).title, QStringLiteral("Dual"));
  // The second cell of a two-cell key is written back titled "second key".
  EXPECT_EQ(Entry(5, 5).title, QStringLiteral("second key"));
  EXPECT_EQ(Entry(0, 0).title, QStringLiteral("Unused"));
}

// A key dropped on another key is refused, whatever their sizes: both stay where they were
// and the status line says why; so does a drop on the grid where the key has no room.
TEST_F(KeyboardEditor, AKeyDroppedOnAnotherKeyStaysWhereItWas) {
  Put(0, 0, 0, QStringLiteral("Moving"));
  Put(3, 0, 0, QStringLiteral("Other"));
  Put(5, 5, 1, QStringLiteral("Wide"));
  Put(0, 8, 0, QStringLiteral("Hemmed"));
  Open();
  TPepBtn* moving = KeyAt(0, 0);
  TPepBtn* other = KeyAt(3, 0);
  // Three cells right lands on "Other" itself.
  Drag(moving, QPoint(10, 10), QPoint(10 + 3 * 51, 10));
  EXPECT_EQ(KeyAt(0, 0), moving);
  EXPECT_EQ(KeyAt(3, 0), other);
  EXPECT_EQ(editor->StatusBar1->currentMessage(),
            QStringLiteral("\"Moving\" cannot be dropped on \"Other\": a key goes onto free cells."));
  TPepBtn* wide = KeyAt(5, 5);
  TPepBtn* hemmed = KeyAt(0, 8);
  // Five cells left and three down puts Wide on (0,8), which holds "Hemmed".
  Drag(wide, QPoint(10, 10), QPoint(10 - 5 * 51, 10 + 3 * 43));
  EXPECT_EQ(KeyAt(5, 5), wide);
  EXPECT_EQ(KeyAt(6, 5), wide);
  EXPECT_EQ(KeyAt(0, 8), hemmed);
  EXPECT_EQ(editor->StatusBar1->currentMessage(),
            QStringLiteral("\"Wide\" cannot be dropped on \"Hemmed\": a key goes onto free cells."));
  EXPECT_TRUE(prompter.shown.isEmpty()) << "no message box";
  // A drop on the grid where the key finds no room (here the last column) is told too.
  Drag(wide, QPoint(10, 10), QPoint(10 + 4 * 51, 10));
  EXPECT_EQ(KeyAt(5, 5), wide);
  EXPECT_EQ(editor->StatusBar1->currentMessage(), QStringLiteral("No room for this button here"));
  btnOk();
  EXPECT_EQ(Entry(0, 0).title, QStringLiteral("Moving"));
  EXPECT_EQ(Entry(3, 0).title, QStringLiteral("Other"));
}

// The editor has no cancel: OK, the close button and Esc each close it without a question
// and write the level back as the pad holds it, whatever was moved, deleted or created.
TEST_F(KeyboardEditor, EveryWayOfClosingWritesTheLevelBack) {
  Put(0, 0, 0, QStringLiteral("Moved"));
  Put(4, 4, 0, QStringLiteral("Deleted"));
  // Each way starts from the same level, as the first editor changes nothing before it closes.
  const QList<TKbdCell> given = request.buttons;
  EXPECT_EQ(Open().findChild<QPushButton*>(QStringLiteral("btnCancel")), nullptr);
  editor->close();
  const char* const ways[] = {"OK", "close button", "Esc"};
  for (const char* way : ways) {
    SCOPED_TRACE(way);
    request.buttons = given;
    Open();
    Drag(KeyAt(0, 0), QPoint(10, 10), QPoint(10 + 2 * 51, 10));
    RightClickKey(4, 4);
    editor->Delete1->trigger();
    // The pointers are compared, not the texts: each `way` is an element of ways.
    if (way == ways[0]) btnOk();
    else if (way == ways[1]) editor->close();
    else QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(prompter.shown.isEmpty()) << "closing asks nothing";
    // Even the close button and Esc end with Accepted.
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_EQ(Entry(2, 0).title, QStringLiteral("Moved"));
    EXPECT_EQ(Entry(0, 0).title, QStringLiteral("Unused"));
    EXPECT_EQ(Entry(4, 4).title, QStringLiteral("Unused"));
  }
}

TEST_F(KeyboardEditor, ShowModifyResizesWhereThereIsRoomAndListsTheOldKey) {
  Put(2, 2, 0, QStringLiteral("Single"), 1, 0x0000FF);
  Put(3, 2, 0, QStringLiteral("Neighbour"));
  Open();
  // Into a Quad: the cell to its right holds a key. Refused, then cancelled.
  AnswerRefused(QStringLiteral("Single"), 3, 1,
                [](TButtonType& dialog) { QTest::mouseClick(dialog.BitBtnCancel, Qt::LeftButton); });
  // A Quad on (2,2) needs (3,2), which holds "Neighbour".
  QTest::mouseDClick(KeyAt(2, 2), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(NoRoomMessages().size(), 1);
  EXPECT_EQ(KeyAt(2, 2)->ButtonType(), 0);
  EXPECT_EQ(KeyAt(2, 2)->geometry().size(), QSize(50, 42));
  // A refused change lists nothing.
  EXPECT_TRUE(editor->Clipboard().recentKeys.isEmpty());
  // Into a Dual Vertical, renamed, through the popup's Show/Modify.
  AnswerButtonType(QStringLiteral("Tall"), 2, 3);
  RightClickKey(2, 2);
  editor->Show1->trigger();
  TPepBtn* tall = KeyAt(2, 3);
  ASSERT_NE(tall, nullptr);
  EXPECT_EQ(tall, KeyAt(2, 2));
  // A Dual Vertical is 50 wide by 2 * 42 + 1 tall.
  EXPECT_EQ(tall->geometry().size(), QSize(50, 85));
  EXPECT_EQ(tall->Caption(), QStringLiteral("Tall"));
  EXPECT_EQ(tall->Colour(), 0x0000FF);
  EXPECT_EQ(Titles(editor->Clipboard().recentKeys), QStringList{QStringLiteral("Single")});
  EXPECT_EQ(editor->Clipboard().recentKeys[0].buttonType, 0) << "listed with the type it had";
}

// A neighbour in the way is named with how to free its place; once it is deleted, the key
// takes the place with everything that was typed.
TEST_F(KeyboardEditor, ANeighbourInTheWayIsNamedAndDeletingItFreesItsPlace) {
  Put(0, 0, 0, QStringLiteral("Coffee"), 1);
  Put(1, 0, 0, QStringLiteral("Cash"), 2);
  Open();
  AnswerRefused(QStringLiteral("Big coffee"), 1, 3,
                [](TButtonType& dialog) { QTest::mouseClick(dialog.BitBtnCancel, Qt::LeftButton); });
  QTest::mouseDClick(KeyAt(0, 0), Qt::LeftButton, {}, QPoint(10, 10));
  // The message numbers rows and columns from 1: "Cash" sits in cell (1,0).
  EXPECT_EQ(NoRoomMessages(),
            QStringList{QStringLiteral("No room for this button here\nThe key \"Cash\" (row 1, column 2) takes the "
                                       "place a Dual Horizontal key needs here: right-click it and choose Delete, or "
                                       "drag it to free cells, to free its place; or choose a smaller Btn Type.")});
  EXPECT_EQ(KeyAt(0, 0)->Caption(), QStringLiteral("Coffee"));
  RightClickKey(1, 0);
  editor->Delete1->trigger();
  ASSERT_EQ(KeyAt(1, 0), nullptr);
  AnswerButtonType(QStringLiteral("Big coffee"), 1, 3);
  QTest::mouseDClick(KeyAt(0, 0), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(KeyAt(1, 0), KeyAt(0, 0));
  EXPECT_EQ(KeyAt(0, 0)->Caption(), QStringLiteral("Big coffee"));
  EXPECT_EQ(KeyAt(0, 0)->KeyIndex(), 3);
  // The second try fits, so no second message is added.
  EXPECT_EQ(NoRoomMessages().size(), 1);
}

TEST_F(KeyboardEditor, ZoomScalesEveryKeyAndClosingAtLevelThreeGivesLevelOnesEntries) {
  Put(0, 0, 0, QStringLiteral("A"));
  Put(3, 1, 4, QStringLiteral("Triple"), 2);
  Put(8, 10, 3, QStringLiteral("Quad"), 3);
  const KbdEditRequest original = request;
  TKeyboard& kbd = Open();
  kbd.Zoomin->trigger();
  EXPECT_TRUE(kbd.Zoomin->isEnabled());
  EXPECT_TRUE(kbd.ZoomOut->isEnabled());
  kbd.Zoomin->trigger();
  EXPECT_FALSE(kbd.Zoomin->isEnabled());
  // Level 3 scales by 4: cells of 200 x 168 and gaps of 4, so the cells are 204 and 172 apart. A
  // Triple is 3 * 200 + 2 * 4 = 608 wide, and the font of 10 becomes 40.
  EXPECT_EQ(kbd.Pad().Cell(), QSize(200, 168));
  EXPECT_EQ(kbd.Pad().Line(), 4);
  EXPECT_EQ(KeyAt(3, 1)->geometry().size(), QSize(608, 168));
  EXPECT_EQ(KeyAt(8, 10)->pos(), kbd.View()->FromPad(QPoint(8 * 204, 10 * 172)));
  EXPECT_EQ(KeyAt(0, 0)->KeyFont().pointSize(), 40);
  QTest::keyClick(&kbd, Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(kbd.Pad().Zoom(), 3) << "no level beyond 3";
  CloseEditor();
  // A plain editor opened and accepted at level 1 on the original gives the entries expected,
  // whatever the zoom was.
  KbdEditRequest atLevel1 = original;
  {
    TKeyboard plain(atLevel1);
    plain.show();
    plain.accept();
  }
  for (int n = 0; n < 120; ++n) {
    EXPECT_EQ(request.buttons[n].props.title, atLevel1.buttons[n].props.title) << n;
    EXPECT_EQ(request.buttons[n].props.buttonType, atLevel1.buttons[n].props.buttonType) << n;
    EXPECT_EQ(request.buttons[n].props.font, atLevel1.buttons[n].props.font) << n;
  }
  // The Triple at (3,1) covers columns 3 to 5, so cell (4,1) is written as "second key" with the
  // Triple's key index.
  EXPECT_EQ(Entry(4, 1).title, QStringLiteral("second key"));
  EXPECT_EQ(Entry(4, 1).keyIndex, 2);
  EXPECT_EQ(Entry(0, 0).font.size, 10);
}

TEST_F(KeyboardEditor, AnEntryOfAnUnknownTypeIsRefusedWhenTheLevelLoads) {
  Put(0, 0, 7, QStringLiteral("Seven"));
  Put(9, 0, 1, QStringLiteral("Off the edge"));
  Open();
  // One message for the unknown type 7 and one for the Dual whose right half would be past column
  // 9.
  EXPECT_EQ(NoRoomMessages().size(), 2);
  EXPECT_EQ(KeyAt(0, 0), nullptr);
  EXPECT_EQ(KeyAt(9, 0), nullptr);
  CloseEditor();
  EXPECT_EQ(Entry(0, 0).title, QStringLiteral("Unused"));
}

TEST_F(KeyboardEditor, TheLayoutFormsRequestOpensTheEditorAndGetsTheLevelBack) {
  RegisterKbdEditorForms();
  Put(1, 0, 1, QStringLiteral("Dual"), 3);
  // FormRegistry::Show runs the editor modally; this zero-delay timer fires inside its loop and
  // clicks OK there.
  QTimer::singleShot(0, [] {
    auto* kbd = qobject_cast<TKeyboard*>(QApplication::activeModalWidget());
    if (kbd) QTest::mouseClick(kbd->btnOK, Qt::LeftButton);
  });
  EXPECT_EQ(FormRegistry::Show(request), QDialog::Accepted);
  EXPECT_EQ(Entry(1, 0).title, QStringLiteral("Dual"));
  EXPECT_EQ(Entry(2, 0).title, QStringLiteral("second key"));
  EXPECT_EQ(Entry(2, 0).keyIndex, 3);
  EXPECT_EQ(Entry(3, 0).title, QStringLiteral("Unused"));
  // A cell with no key after the Dual is written as "Unused" with colour 0x808080.
  EXPECT_EQ(Entry(3, 0).colour, 0x808080);
}

TEST_F(KeyboardEditor, ACaptionWrapsInItsKeyAndPressesOnItReachTheKey) {
  Put(0, 0, 0, QStringLiteral("A rather long caption"));
  Open();
  TPepBtn* key = KeyAt(0, 0);
  EXPECT_TRUE(key->Label->wordWrap());
  EXPECT_EQ(key->Label->alignment(), Qt::AlignCenter);
  // The label ignores the mouse, so a press on the caption goes to the key, as the null from
  // childAt shows.
  EXPECT_TRUE(key->Label->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(key->childAt(QPoint(20, 20)), nullptr) << "the caption takes no press of its own";
}

// A caption is shown whole on its key: a word wider than the key, or lines taller than it,
// set the caption smaller; a caption that fits keeps the key's own size. So at every zoom
// level.
TEST_F(KeyboardEditor, ACaptionIsNeverCutAtTheKeysEdges) {
  const QString captions[] = {QStringLiteral("Undefined"), QStringLiteral("Keyboard Level 1"),
                              QStringLiteral("Table Look Up 25"), QStringLiteral("Cash")};
  for (int column = 0; column < 4; ++column) {
    Put(column, 0, 0, captions[column]);
    // Font 12 for these four captions; Put sets 10, so this line must come after it.
    request.buttons[column].props.font.size = 12;
  }
  Open();
  for (int zoom = 1; zoom <= 3; ++zoom) {
    for (int column = 0; column < 4; ++column) {
      SCOPED_TRACE(QStringLiteral("zoom %1, %2").arg(zoom).arg(captions[column]).toStdString());
      const QLabel* label = KeyAt(column, 0)->Label;
      const QFontMetricsF metrics(label->font());
      for (const QString& word : captions[column].split(u' '))
        EXPECT_LE(metrics.horizontalAdvance(word), label->width()) << word.toStdString();
      const QRectF lines = metrics.boundingRect(QRectF(0, 0, label->width(), 1000), Qt::TextWordWrap, captions[column]);
      EXPECT_LE(lines.height(), label->height());
      // A caption is made smaller to fit but never below 5 points.
      EXPECT_GE(label->font().pointSizeF(), 5);
    }
    // "Cash" fits at every level, so it keeps 12 scaled by the level: 12, 24 and 48.
    EXPECT_EQ(KeyAt(3, 0)->Label->font().pointSize(), 12 << (zoom - 1)) << "Cash fits at its own size";
    // After the third pass the editor is at level 3, where Zoom In is disabled and the trigger
    // changes nothing.
    editor->Zoomin->trigger();
  }
}
} // namespace
