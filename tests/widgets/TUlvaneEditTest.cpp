/*
 * Tests the numeric edit box. Typing, pasting and dropping are held to the edit mask, and leaving
 * is checked against the range, with one message and the focus put back. The dollar sign shows
 * only while the box is not being edited, values are converted and convert errors reported, and
 * stored values may run wider than the mask. EditForm builds one window with two edits and a plain
 * line edit. Enter and Leave move the focus with a tab reason and then run queued work, because
 * the check on leaving runs after the focus has moved. Boxes and beeps are recorded for the tests
 * to read.
 */
#include "widgets/TUlvaneEdit.h"

#include "WdgTestDoubles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {
// A window with two numeric edits and a plain box to move the focus to, boxes and beeps
// recorded.
struct EditForm : ::testing::Test {
  // Message boxes and beeps raised during a test land in these; tests read sink.boxes,
  // sink.Texts() and beeper.beeps.
  RecordingSink sink;
  CountingBeeper beeper;
  QWidget window;
  // Members are built in order, so `window` exists before its child widgets, and it deletes them.
  TUlvaneEdit* edit = new TUlvaneEdit(&window);
  TUlvaneEdit* other = new TUlvaneEdit(&window);
  QLineEdit* next = new QLineEdit(&window);
  // Counts each time `edit` reports that it was left with a value accepted.
  QSignalSpy exits{edit, &TUlvaneEdit::exited};

  EditForm() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    layout->addWidget(next);
  }
  // With no control given, the mask and range go to `edit`.
  void Configure(const char* mask, const char* low, const char* high, TUlvaneEdit* control = nullptr) {
    control = control ? control : edit;
    control->SetEditMask(QString::fromLatin1(mask));
    control->SetRangeLow(QString::fromLatin1(low));
    control->SetRangeHigh(QString::fromLatin1(high));
  }
  // The window must be active for focus changes and key clicks to reach the boxes.
  void ShowActive() {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void Enter(QWidget* control = nullptr) {
    (control ? control : edit)->setFocus(Qt::TabFocusReason);
    RunQueued();
  }
  void Leave() {
    next->setFocus(Qt::TabFocusReason);
    RunQueued();
  }
  void Paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  }
};

TEST_F(EditForm, TypingStopsAtTheMasksDigitsAndTakesASignOnlyInFront) {
  // Entering selects the "0", so "123" replaces it and stops at the mask's two digits as "12". The
  // "-" is not in front, and "a" and the space are no digits, so all three are dropped.
  Configure("00", "0", "99");
  edit->SetIntValue(0);
  ShowActive();
  Enter();
  EXPECT_EQ(edit->selectedText(), "0");
  QTest::keyClicks(edit, "123");
  EXPECT_EQ(edit->text(), "12");
  QTest::keyClicks(edit, "-a ");
  EXPECT_EQ(edit->text(), "12");
  EXPECT_EQ(beeper.beeps, 0);  // a refused key is dropped silently
}

TEST_F(EditForm, LeavingOutOfRangeKeepsTheUserInTheBoxWithOneMessage) {
  // 150 is above 100. On leaving, the focus comes back with the text selected, one plain message
  // shows, and no exit is counted.
  Configure("000", "0", "100");
  ShowActive();
  Enter();
  QTest::keyClicks(edit, "150");
  Leave();
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->selectedText(), "150");
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].kind, TWdgMessageSink::Kind::Plain);
  EXPECT_EQ(sink.boxes[0].text, "The number must be between 0 and 100.");
  EXPECT_EQ(exits.count(), 0);
}

TEST_F(EditForm, TheFocusIsBackBeforeTheRangeMessageShows) {
  Configure("000", "0", "100");
  bool focusedWhenShown = false;
  // Records whether the box already had the focus at the moment the message was shown.
  sink.whenShown = [&](const RecordingSink::Box&) { focusedWhenShown = edit->hasFocus(); };
  ShowActive();
  Enter();
  QTest::keyClicks(edit, "150");
  Leave();
  EXPECT_TRUE(focusedWhenShown);
}

TEST_F(EditForm, AGoodNumberLeavesOnceAndIsPadded) {
  // The mask's two decimals pad 42 to "42.00" on leaving.
  Configure("000.00", "0", "100");
  ShowActive();
  Enter();
  QTest::keyClicks(edit, "42");
  Leave();
  EXPECT_TRUE(next->hasFocus());
  EXPECT_EQ(edit->text(), "42.00");
  EXPECT_EQ(exits.count(), 1);
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(EditForm, ADollarMaskShowsTheDollarOnlyOutsideTheBox) {
  // Not being edited, the box shows "$0". Entering takes the "$" away, and leaving adds it back
  // with the decimals: "5" becomes "$5.00".
  edit->SetEditMask("$000.00");
  EXPECT_EQ(edit->text(), "$0");
  ShowActive();
  Enter();
  EXPECT_EQ(edit->text(), "0");
  QTest::keyClicks(edit, "5");
  Leave();
  EXPECT_EQ(edit->text(), "$5.00");
  EXPECT_EQ(exits.count(), 1);
}

TEST_F(EditForm, ABoxFocusedAsItsWindowOpensIsEntered) {
  // Getting the focus as the window opens counts as entering: the "$" goes and the text is
  // selected.
  edit->SetEditMask("$000.00");
  ShowActive();
  ASSERT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->text(), "0");
  EXPECT_EQ(edit->selectedText(), "0");
}

TEST_F(EditForm, AnEmptiedBoxStaysEmptyOnlyWhenAllowed) {
  // When blanks are allowed, the emptied box stays "" and no exit is counted. Once they are not,
  // leaving the empty box gives "0" and one exit.
  Configure("000", "0", "100");
  edit->SetLeaveBlank(true);
  edit->SetIntValue(5);
  ShowActive();
  Enter();
  QTest::keyClick(edit, Qt::Key_Delete);
  Leave();
  EXPECT_EQ(edit->text(), "");
  EXPECT_EQ(exits.count(), 0);
  edit->SetLeaveBlank(false);
  Enter();
  Leave();
  EXPECT_EQ(edit->text(), "0");
  EXPECT_EQ(exits.count(), 1);
}

TEST_F(EditForm, ATextThatIsNoNumberCannotBeLeft) {
  // A lone "-" or "." is no number, so each attempt to leave is refused with the range message.
  // The two attempts give two boxes.
  Configure("000.00", "-999.99", "999.99");
  ShowActive();
  for (const char* keys : {"-", "."}) {
    Enter();
    QTest::keyClicks(edit, keys);
    ASSERT_EQ(edit->text(), keys);
    Leave();
    EXPECT_TRUE(edit->hasFocus()) << keys;
    EXPECT_EQ(sink.Texts().last(), "The number must be between -999.99 and 999.99.") << keys;
  }
  EXPECT_EQ(sink.boxes.size(), 2u);
  EXPECT_EQ(exits.count(), 0);
}

TEST_F(EditForm, AReadOnlyBoxTakesNoKeysAndNoPaste) {
  Configure("000", "0", "999");
  edit->setReadOnly(true);
  ShowActive();
  Enter();
  QTest::keyClicks(edit, "12");
  Paste("3");
  EXPECT_EQ(edit->text(), "");
}

TEST_F(EditForm, ASecondSignCannotBeTyped) {
  // A second "-" typed at Home, in front of the existing sign, is refused.
  Configure("000", "-999", "999");
  ShowActive();
  Enter();
  QTest::keyClicks(edit, "-5");
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClicks(edit, "-");
  EXPECT_EQ(edit->text(), "-5");
}

// Without decimals in the mask a point ends the number: the digits after it are refused,
// and leaving takes the point off, so the box shows the number it holds.
TEST_F(EditForm, APointEndsTheNumberWithoutDecimalsInTheMask) {
  Configure("00", "0", "99");
  ShowActive();
  Enter();
  // The "7" after the point is refused, and leaving drops the bare point.
  QTest::keyClicks(edit, "5.7");
  EXPECT_EQ(edit->text(), "5.");
  Leave();
  EXPECT_EQ(edit->text(), "5");
  EXPECT_EQ(edit->GetIntValue(), 5);
  EXPECT_TRUE(sink.boxes.empty());
}

// A separator refused stops the digits typed after it until the user does something else:
// a comma anywhere, a point where digits would follow it.
TEST_F(EditForm, ARefusedSeparatorStopsTheDigitsUntilAnotherKey) {
  // Trace: in "1,2", the comma is refused and so is the 2 after it. At Home, the point is refused
  // where digits would follow it, and so is the 3. End is another key, so the "4" is taken. After
  // Ctrl+A, ",5" is refused and the selection stays, and even a paste of "5" over it is refused.
  Configure("000", "0", "999");
  ShowActive();
  Enter();
  QTest::keyClicks(edit, "1,2");
  EXPECT_EQ(edit->text(), "1");
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClicks(edit, ".3");
  EXPECT_EQ(edit->text(), "1");
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClicks(edit, "4");
  EXPECT_EQ(edit->text(), "14");
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, ",5");
  EXPECT_EQ(edit->text(), "14");
  EXPECT_EQ(edit->selectedText(), "14");
  Paste("5");
  EXPECT_EQ(edit->text(), "14");
}

TEST_F(EditForm, APasteIsTakenOnlyWhenTheWholeTextFits) {
  // "abc" has no digits and is refused with a beep. "1234" is too long for "000". "12" replaces
  // the 7 selected on entering. Shift+Insert appends "3" to make "123", and a second "3" would
  // make four digits, so it is refused. Each of the three refusals beeps once.
  Configure("000", "0", "999");
  edit->SetIntValue(7);
  ShowActive();
  Enter();
  Paste("abc");
  EXPECT_EQ(edit->text(), "7");
  EXPECT_EQ(beeper.beeps, 1);
  Paste("1234");
  EXPECT_EQ(edit->text(), "7");
  Paste("12");  // replaces the selected 7
  EXPECT_EQ(edit->text(), "12");
  EXPECT_TRUE(edit->isModified());
  QApplication::clipboard()->setText("3");
  QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(edit->text(), "123");
  QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(edit->text(), "123");
  EXPECT_EQ(beeper.beeps, 3);
}

TEST_F(EditForm, TheContextMenusPasteKeepsToTheMask) {
  // The menu's paste is found by its object name "edit-paste". "abc" is refused, and "42" fits
  // "00".
  Configure("00", "0", "99");
  ShowActive();
  Enter();
  QApplication::clipboard()->setText("abc");  // the menu offers Paste only with a text to paste
  std::unique_ptr<QMenu> menu(edit->ContextMenu());
  QAction* paste = nullptr;
  for (QAction* action : menu->actions())
    if (action->objectName() == "edit-paste") paste = action;
  ASSERT_NE(paste, nullptr);
  ASSERT_TRUE(paste->isEnabled());
  paste->trigger();
  EXPECT_EQ(edit->text(), "");
  QApplication::clipboard()->setText("42");
  paste->trigger();
  EXPECT_EQ(edit->text(), "42");
}

// Drops reach the control only through a drag the system delivers; this hands one over.
struct DropTarget : TUlvaneEdit {
  // Makes the protected dropEvent callable. The event starts unaccepted, so the return value is
  // the control's own decision. The drop point near the right edge puts the text at the end: "1"
  // plus "2" gives "12".
  bool Drop(const char* text) {
    QMimeData data;
    data.setText(QString::fromLatin1(text));
    QDropEvent event(QPointF(width() - 2, height() / 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    dropEvent(&event);
    return event.isAccepted();
  }
};

TEST_F(EditForm, NothingCanBeDraggedInAndADropIsHeldToTheMask) {
  EXPECT_FALSE(edit->acceptDrops());
  // "abc" is no digits, and "23" would make "123", beyond the mask "00".
  DropTarget target;  // a form may turn drops on: they still keep to the mask
  target.SetEditMask("00");
  target.setText("1");
  EXPECT_FALSE(target.Drop("abc"));
  EXPECT_FALSE(target.Drop("23"));
  EXPECT_EQ(target.text(), "1");
  EXPECT_TRUE(target.Drop("2"));
  EXPECT_EQ(target.text(), "12");
}

TEST_F(EditForm, LosingThePointWithTooManyDigitsIsUndone) {
  // With the cursor after the point in "123.45", Backspace would make "12345", so it is undone and
  // no change is signalled. From "123.4", the same key gives "1234". Both the setText and the
  // Backspace are counted, so changes ends at 2.
  Configure("000.00", "0", "999.99");
  edit->setText("123.45");
  QSignalSpy changes(edit, &TUlvaneEdit::changed);
  ShowActive();
  Enter();
  edit->setCursorPosition(4);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "123.45");
  EXPECT_EQ(changes.count(), 0);
  edit->setText("123.4");
  edit->setCursorPosition(4);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "1234");
  EXPECT_EQ(changes.count(), 2);
}

TEST_F(EditForm, TheUserModifiedFlagIsTheUsersAlone) {
  // Only the user's typing sets the flag. Taking away the "$" on entering, padding on leaving and
  // SetFloatValue leave it as it is.
  edit->SetEditMask("$000.00");
  edit->setText("$1.00");
  EXPECT_FALSE(edit->isModified());
  ShowActive();
  Enter();
  EXPECT_FALSE(edit->isModified());  // taking the "$" away is the control's doing
  QTest::keyClicks(edit, "2");
  EXPECT_TRUE(edit->isModified());
  Leave();
  EXPECT_EQ(edit->text(), "$2.00");
  EXPECT_TRUE(edit->isModified());
  edit->setModified(false);
  edit->SetFloatValue(3);
  EXPECT_FALSE(edit->isModified());
  EXPECT_EQ(edit->text(), "$3.00");
}

TEST_F(EditForm, TheWindowLosingTheFocusIsNoLeaving) {
  // The window losing activation takes the focus away but runs no range check: no message, no
  // exit, and "150" stays.
  Configure("000", "0", "100");
  ShowActive();
  Enter();
  QTest::keyClicks(edit, "150");
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  RunQueued();
  EXPECT_FALSE(edit->hasFocus());
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_EQ(exits.count(), 0);
  EXPECT_EQ(edit->text(), "150");
}

TEST_F(EditForm, ClosingTheWindowIsNoLeaving) {
  Configure("000", "0", "100");
  ShowActive();
  Enter();
  QTest::keyClicks(edit, "150");
  // The focus moves on and the window closes before the check runs.
  next->setFocus(Qt::TabFocusReason);
  window.hide();
  RunQueued();
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_EQ(exits.count(), 0);
}

TEST_F(EditForm, TwoWrongBoxesDoNotPullTheFocusBackAndForth) {
  // The other box's low bound is 1, so leaving it empty would be out of range too. Only `edit`'s
  // message shows, and the focus goes back to it without bouncing between the two.
  Configure("000", "0", "100");
  Configure("000", "1", "100", other);
  ShowActive();
  Enter();
  QTest::keyClicks(edit, "150");
  Enter(other);  // the other box is empty: leaving it would make it "0", out of its range
  RunQueued();
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(sink.Texts(), QStringList{"The number must be between 0 and 100."});
}

TEST_F(EditForm, TheValueOperationsShowWhatDoesNotConvert) {
  // Asking for an integer from "1.5" shows an error box and returns 0, while the float read gives
  // 1.5. "$12" reads as 12, and "-" reads as 0 without a box. Infinity cannot be shown as text, so
  // the box shows "-" and a second error box.
  edit->SetEditMask("000.00");
  edit->setText("1.5");
  EXPECT_EQ(edit->GetIntValue(), 0);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].kind, TWdgMessageSink::Kind::Error);
  EXPECT_EQ(sink.boxes[0].text, "Error Occured trying to convert String: '1.5 to Integer.");
  EXPECT_EQ(edit->GetFloatValue(), 1.5);
  edit->SetEditMask("$00");
  edit->setText("$12");
  EXPECT_EQ(edit->GetIntValue(), 12);
  edit->setText("-");
  EXPECT_EQ(edit->GetIntValue(), 0);
  edit->SetFloatValue(std::numeric_limits<double>::infinity());
  EXPECT_EQ(edit->text(), "-");
  EXPECT_EQ(sink.Texts().last(), "An Error occurred trying to convert the number to a string.");
  EXPECT_EQ(sink.boxes.size(), 2u);
}

TEST_F(EditForm, MaskRepairsAreShownAsPlainMessages) {
  // The letters are removed from "0a0b", leaving "00" and a plain message. maxLength is one more
  // than the mask's length, as with the six-digit mask's 7 below. Setting the integer type drops
  // the decimals, with a second message.
  edit->SetEditMask("0a0b");
  EXPECT_EQ(edit->EditMask(), "00");
  EXPECT_EQ(edit->maxLength(), 3);
  edit->SetEditMask("000.00");
  edit->SetDataType(DTInteger);
  EXPECT_EQ(edit->EditMask(), "000");
  EXPECT_EQ(sink.Texts(), (QStringList{"Only values allowed for mask are 0,$, and .",
                                       "Floating numbers not allowed for integer!"}));
  for (const auto& box : sink.boxes) EXPECT_EQ(box.kind, TWdgMessageSink::Kind::Plain);
}

TEST_F(EditForm, KeyPressSeesTypedKeysButNotOnesReplacingASelection) {
  // Entering selects "12", so the "3" that replaces it is not passed to OnKeyPress. "4", "9" and
  // "5" are passed, and the handler blanks "9", so it is dropped. Backspace reaches the handler as
  // "\b".
  Configure("000", "0", "999");
  edit->SetIntValue(12);
  QString seen;
  edit->OnKeyPress = [&](QObject*, QChar& key) {
    seen += key;
    if (key == '9') key = QChar();
  };
  ShowActive();
  Enter();
  QTest::keyClicks(edit, "3495");
  EXPECT_EQ(edit->text(), "345");
  EXPECT_EQ(seen, "495");
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(seen, "495\b");
  EXPECT_EQ(edit->text(), "34");
}
} // namespace

// A stored value wider than the mask and beyond the range shows whole, in a box wide enough
// to read it; the cursor leaves it unchanged without a word (and the exit is reported), a
// changed text is held to the range again, and a shorter value shown after it gives the box
// the mask's length back.
TEST_F(EditForm, AStoredValueShowsWholeAndLeavesUnchangedWithoutAWord) {
  Configure("000000", "0", "999999");
  // The width is capped at four zeros, so ShowStored must widen the box past that for all eight
  // digits.
  edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
  ShowActive();
  edit->ShowStored(QStringLiteral("26777215"));
  EXPECT_EQ(edit->text(), "26777215");
  EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(QStringLiteral("26777215")));
  // Left unchanged, the out-of-range stored value passes with no message, the exit is counted, and
  // InRange holds.
  Enter();
  Leave();
  EXPECT_TRUE(next->hasFocus());
  EXPECT_TRUE(edit->InRange());
  EXPECT_EQ(edit->text(), "26777215");
  EXPECT_EQ(exits.count(), 1);
  EXPECT_TRUE(sink.boxes.empty());
  Enter();
  edit->setCursorPosition(8);
  // Once the text is changed, "2677721" is held to the range: the message shows and the focus
  // stays.
  QTest::keyClick(edit, Qt::Key_Backspace);
  ASSERT_EQ(edit->text(), "2677721");
  Leave();
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(sink.Texts(), QStringList{"The number must be between 0 and 999999."});
  EXPECT_FALSE(edit->InRange());
  // A shorter stored value gives back the six-digit mask's maxLength of 7.
  edit->ShowStored(QStringLiteral("42"));
  EXPECT_EQ(edit->maxLength(), 7);
  EXPECT_EQ(edit->text(), "42");
}
