// Editing a numeric field: keys, mouse, clipboard, Restore, the context menu and the display.
#include "EntryFieldFixture.h"

#include "widgets/TWdgCaretPair.h"
#include "widgets/entry/TWdgEfColors.h"
#include "widgets/core/WdgExceptions.h"
#include "widgets/core/WdgIntlSup.h"

#include "platform/sys/ScopeGuard.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>

namespace entryfieldtest {
namespace {
using NumericFieldEdit = EntryFieldTest;

// Clicks the field with the mouse, the way the focus arrives by a click.
void ClickInto(TWdgNumericField* field) {
  // Clicks 5 pixels in from the left at mid-height, then runs the queued focus work so the field's
  // arrival handling is done before the test checks it.
  QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(5, field->height() / 2));
  Settle();
}

// The value shown, the key pressed, and the key's text for the failure messages.
struct RefusedCase {
  const char* shown;
  Qt::Key key;
  const char* text;
};

TEST_F(NumericFieldEdit, RefusedKeysBeepAndChangeNothing) {
  const RefusedCase cases[] = {
      {"255", Qt::Key_4, "4"},     {"12", Qt::Key_Minus, "-"}, {"12", Qt::Key_Period, "."},
      {"12", Qt::Key_A, "a"},      {"12", Qt::Key_Space, " "}, {"0", Qt::Key_Minus, "-"},
  };
  for (const RefusedCase& c : cases) {
    // "255" fills the three-place picture so '4' is refused; Byte takes no minus, no separator, no
    // letter and no space, and "0" takes no minus either.
    dialog.from->SetIntValue(QString::fromLatin1(c.shown).toInt());
    ClickInto(dialog.from);
    // The ASSERT after the second click makes sure each key goes in at the caret rather than over
    // a selection.
    dialog.to->setFocus(Qt::TabFocusReason);  // leave and come back by mouse: nothing selected
    Settle();
    ClickInto(dialog.from);
    ASSERT_FALSE(dialog.from->hasSelectedText());
    // Beeps are counted from this pass's start, so beeps from earlier rows do not count.
    const int before = beeper.beeps;
    QTest::keyClick(dialog.from, c.key, Qt::NoModifier);
    EXPECT_EQ(beeper.beeps, before + 1) << c.text;
    EXPECT_EQ(dialog.from->text(), QString::fromLatin1(c.shown)) << c.text;
    // A refused key must not mark the field modified.
    EXPECT_FALSE(dialog.from->Modified()) << c.text;
  }
  // Refused keys only beep; no message box is shown.
  EXPECT_TRUE(sink.boxes.empty());
}

// A whole number takes no separator, and a separator stops the typing: the digits typed
// after it are refused ("1.2" would be 12), typed over the selected value too, until the
// user presses another key, clicks or leaves.
TEST_F(NumericFieldEdit, ASeparatorStopsTheDigitsTypedAfterIt) {
  const struct {
    const char* what;
    const char* keys;
    const char* shown;
  } cases[] = {
      {"a point", "1.2", "1"},
      {"a comma", "12,75", "12"},
      {"both", "1.,2", "1"},
  };
  // Each row starts from 0 entered by Tab, so the first digit replaces the selected zero; in "1.2"
  // the point stops the typing and the 2 is refused, leaving "1".
  for (const auto& c : cases) {
    dialog.from->SetIntValue(0);
    TabInto(dialog.from);
    QTest::keyClicks(dialog.from, QString::fromLatin1(c.keys));
    EXPECT_EQ(dialog.from->text(), QString::fromLatin1(c.shown)) << c.what;
    // After leaving, the stored value must be the number the text shows.
    Tab(dialog.from);
    EXPECT_EQ(dialog.from->GetIntValue(), QString::fromLatin1(c.shown).toInt()) << c.what;
  }
  // Over the selected value: the value stays, selected.
  dialog.from->SetIntValue(12);
  TabInto(dialog.from);
  // Tab selects "12"; the point and the 5 after it are both refused, so the selection survives.
  QTest::keyClicks(dialog.from, QStringLiteral(".5"));
  EXPECT_EQ(dialog.from->text(), QStringLiteral("12"));
  EXPECT_EQ(dialog.from->selectedText(), QStringLiteral("12"));
  QApplication::clipboard()->setText(QStringLiteral("5"));
  // A paste while the stop holds is refused too, leaving "12".
  QTest::keyClick(dialog.from, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("12"));
  // Another key ends the stop.
  QTest::keyClick(dialog.from, Qt::Key_End);
  // End ends the stop and leaves the caret at the end, so the 5 is appended: "125".
  QTest::keyClick(dialog.from, Qt::Key_5);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("125"));
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(NumericFieldEdit, AMouseFocusedZeroIsReplacedByTheFirstDigit) {
  // By mouse the zero is not selected, yet the first digit still replaces it instead of giving
  // "07".
  ClickInto(dialog.from);
  EXPECT_EQ(QApplication::focusWidget(), dialog.from);
  EXPECT_FALSE(dialog.from->hasSelectedText());
  EXPECT_EQ(dialog.from->text(), QStringLiteral("0"));
  QTest::keyClick(dialog.from, Qt::Key_7);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("7"));
  // Deleting the only digit leaves "0", not an empty field.
  QTest::keyClick(dialog.from, Qt::Key_Backspace);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("0"));
  EXPECT_EQ(dialog.from->cursorPosition(), 1);  // the caret stays at the right edge
  // Neither the digit nor Backspace was refused, so no beep sounded.
  EXPECT_EQ(beeper.beeps, 0);
}

// efoAutoSelect, set by the dialog, selects the whole value when the focus comes by Tab.
TEST_F(NumericFieldEdit, TabInSelectsAllAndTheFirstDigitReplacesIt) {
  dialog.from->SetIntValue(123);
  TabInto(dialog.from);
  EXPECT_EQ(dialog.from->selectedText(), QStringLiteral("123"));
  QTest::keyClick(dialog.from, Qt::Key_4);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("4"));
  EXPECT_FALSE(dialog.from->hasSelectedText());
  QTest::keyClick(dialog.from, Qt::Key_5);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("45"));
}

TEST_F(NumericFieldEdit, WithoutAutoSelectTabInSelectsNothing) {
  // Setting only efoBeepOnError drops efoAutoSelect, so after Tab the caret is at the end and the
  // 3 is appended to "12".
  dialog.controller->SetEntryOptions(efoBeepOnError);
  dialog.from->SetIntValue(12);
  TabInto(dialog.from);
  EXPECT_FALSE(dialog.from->hasSelectedText());
  QTest::keyClick(dialog.from, Qt::Key_3);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("123"));
}

TEST_F(NumericFieldEdit, ARefusedKeyLeavesTheSelectedValue) {
  dialog.from->SetIntValue(123);
  TabInto(dialog.from);
  // 'A' is refused: one beep, and both the text and its selection stay as they were.
  QTest::keyClick(dialog.from, Qt::Key_A);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("123"));
  EXPECT_EQ(dialog.from->selectedText(), QStringLiteral("123"));
  EXPECT_EQ(beeper.beeps, 1);
}

TEST_F(NumericFieldEdit, MouseClickDeselectsDragDoesNothingDoubleClickSelectsAll) {
  dialog.from->SetIntValue(123);
  TabInto(dialog.from);
  ASSERT_TRUE(dialog.from->hasSelectedText());
  // A click clears the selection, and the caret lands at 3, the right edge, even though the click
  // was near the left.
  QTest::mouseClick(dialog.from, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_FALSE(dialog.from->hasSelectedText());
  EXPECT_EQ(dialog.from->cursorPosition(), 3);
  // Dragging from the right edge to the left selects nothing.
  QTest::mousePress(dialog.from, Qt::LeftButton, Qt::NoModifier, QPoint(dialog.from->width() - 4, 5));
  QTest::mouseMove(dialog.from, QPoint(2, 5));
  QTest::mouseRelease(dialog.from, Qt::LeftButton, Qt::NoModifier, QPoint(2, 5));
  EXPECT_FALSE(dialog.from->hasSelectedText());
  // A double click selects the whole value.
  QTest::mouseDClick(dialog.from, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(dialog.from->selectedText(), QStringLiteral("123"));
}

struct RestoreCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

TEST_F(NumericFieldEdit, RestoreBringsBackTheTextTheFocusFound) {
  // Ctrl+Z and Alt+Backspace are both Restore keys; each is tried in its own pass.
  const RestoreCase cases[] = {{Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Backspace, Qt::AltModifier}};
  for (const RestoreCase& c : cases) {
    dialog.from->SetIntValue(12);
    TabInto(dialog.from);
    // The typed "56" replaces the selected "12" that Tab gave.
    QTest::keyClicks(dialog.from, QStringLiteral("56"));
    ASSERT_EQ(dialog.from->text(), QStringLiteral("56"));
    EXPECT_TRUE(dialog.from->Modified());
    // Restore brings back the text the field had when the focus arrived, selects it and clears the
    // modified mark.
    QTest::keyClick(dialog.from, c.key, c.modifiers);
    EXPECT_EQ(dialog.from->text(), QStringLiteral("12"));
    EXPECT_EQ(dialog.from->selectedText(), QStringLiteral("12"));
    EXPECT_FALSE(dialog.from->Modified());
    // Typing goes on from the restored value.
    QTest::keyClick(dialog.from, Qt::Key_9);
    // The 9 replaces the selected restored value.
    EXPECT_EQ(dialog.from->text(), QStringLiteral("9"));
    // The focus leaves so the next pass enters again and finds "12" as its arrival text.
    dialog.to->setFocus(Qt::TabFocusReason);
    Settle();
  }
  EXPECT_EQ(beeper.beeps, 0);
}

TEST_F(NumericFieldEdit, RestoreAfterAFailedLeaveKeepsTheFirstArrivalsText) {
  dialog.from->SetIntValue(12);
  TabInto(dialog.from);
  // 300 is above 255, so leaving reports one box and the focus returns to the field.
  QTest::keyClicks(dialog.from, QStringLiteral("300"));
  Tab(dialog.from);
  ASSERT_EQ(sink.boxes.size(), 1u);
  ASSERT_EQ(QApplication::focusWidget(), dialog.from);
  // Restore goes back to "12", the text of the first arrival, not the "300" the field had when the
  // focus came back after the box.
  QTest::keyClick(dialog.from, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("12"));
}

TEST_F(NumericFieldEdit, CopyCutAndPaste) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  dialog.from->SetIntValue(123);
  TabInto(dialog.from);
  // Copying puts the selected value on the clipboard and leaves the text as it was.
  QTest::keyClick(dialog.from, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("123"));
  EXPECT_EQ(dialog.from->text(), QStringLiteral("123"));

  // Letters change nothing, not even the selection, and do not beep; digits go through the
  // typing rules and replace the selection.
  clipboard->setText(QStringLiteral("abc"));
  QTest::keyClick(dialog.from, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("123"));
  EXPECT_EQ(dialog.from->selectedText(), QStringLiteral("123"));
  EXPECT_FALSE(dialog.from->Modified());
  // The letters and the minus are dropped; of the digits 2, 5, 5 and 9 only three fit the
  // three-place picture, giving "255", with no beep.
  clipboard->setText(QStringLiteral("2a5-59"));
  QTest::keyClick(dialog.from, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("255"));
  EXPECT_EQ(beeper.beeps, 0);

  // Shift+End selects the whole value here.
  QTest::keyClick(dialog.from, Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(dialog.from->selectedText(), QStringLiteral("255"));
  // Cutting the whole value leaves "0", not an empty field.
  QTest::keyClick(dialog.from, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("255"));
  EXPECT_EQ(dialog.from->text(), QStringLiteral("0"));
}

TEST_F(NumericFieldEdit, ArrowsHomeAndEndDoNothing) {
  dialog.from->SetIntValue(12);
  ClickInto(dialog.from);
  // None of these keys moves the focus or the caret, so the 3 still goes at the right edge: "123",
  // with no beep.
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down})
    QTest::keyClick(dialog.from, key);
  EXPECT_EQ(QApplication::focusWidget(), dialog.from);
  QTest::keyClick(dialog.from, Qt::Key_3);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("123"));
  EXPECT_EQ(beeper.beeps, 0);
}

TEST_F(NumericFieldEdit, AutoAdvanceMovesOnWhenTheFieldIsFull) {
  // efoAutoAdvanceChar takes the place of efoInsertPushes in the entry options.
  dialog.controller->SetEntryOptions(TWdgBaseEFOptions(efoAutoSelect) | efoBeepOnError | efoAutoAdvanceChar);
  TabInto(dialog.from);
  QTest::keyClicks(dialog.from, QStringLiteral("25"));
  // Two digits do not yet fill the three places.
  EXPECT_EQ(QApplication::focusWidget(), dialog.from);
  QTest::keyClick(dialog.from, Qt::Key_5);
  // The third digit fills the field; the move to the next field is queued, so it shows only after
  // Settle.
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), dialog.to);
  EXPECT_EQ(dialog.from->GetIntValue(), 255);
  EXPECT_TRUE(sink.boxes.empty());
}

// ---- the context menu

struct MenuCase {
  // Row name for the failure message.
  const char* name;
  // The state each row sets up before the menu is made.
  bool modified, selected, readOnly, clipboardText;
  // The expected enabled state of each menu item, in the order the menu lists them.
  bool restore, cut, copy, paste, del, selectAll;
};

TEST_F(NumericFieldEdit, TheContextMenuEnablesWhatCanBeDone) {
  // "typed": Restore is on as the field was modified and Paste as the clipboard holds "7"; no
  // selection, so Cut, Copy and Delete are off. "read-only": only Copy stays on.
  const MenuCase cases[] = {
      {"fresh", false, false, false, false, false, false, false, false, false, true},
      {"typed", true, false, false, true, true, false, false, true, false, true},
      {"selected", false, true, false, true, false, true, true, true, true, false},
      {"read-only", false, true, true, true, false, false, true, false, false, false},
  };
  for (const MenuCase& c : cases) {
    // The read-only option is set or cleared on every pass, so a read-only row cannot leak into
    // later rows.
    dialog.from->SetOptions(c.readOnly ? dialog.from->Options() | efoReadOnly
                                       : dialog.from->Options() & ~TWdgEntryFieldOptions(efoReadOnly));
    dialog.from->SetIntValue(12);
    ClickInto(dialog.from);
    if (c.modified) QTest::keyClick(dialog.from, Qt::Key_3);
    if (c.selected) dialog.from->selectAll();
    // "fresh" gets an empty clipboard, and its Paste is off.
    QGuiApplication::clipboard()->setText(c.clipboardText ? QStringLiteral("7") : QString());
    // The menu is owned here and freed at the end of each pass.
    std::unique_ptr<QMenu> menu(dialog.from->CreateDefaultMenu());
    std::vector<std::pair<QString, bool>> items;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) items.emplace_back(action->text(), action->isEnabled());
    const std::vector<std::pair<QString, bool>> expected = {
        {QStringLiteral("&Restore"), c.restore}, {QStringLiteral("Cu&t"), c.cut},
        {QStringLiteral("&Copy"), c.copy},       {QStringLiteral("&Paste"), c.paste},
        {QStringLiteral("&Delete"), c.del},      {QStringLiteral("Select &All"), c.selectAll}};
    EXPECT_EQ(items, expected) << c.name;
    // The focus leaves so the next row's click is a fresh arrival.
    dialog.to->setFocus(Qt::TabFocusReason);
    Settle();
  }
}

TEST_F(NumericFieldEdit, TheMenuItemsDoWhatTheKeysDo) {
  dialog.from->SetIntValue(12);
  TabInto(dialog.from);
  // The typed "45" replaces the selected "12" given by Tab.
  QTest::keyClicks(dialog.from, QStringLiteral("45"));
  // Items are found by their exact text, ampersand included; each call builds a new menu, so the
  // enabled states follow the field's current state.
  auto trigger = [this](const QString& text) {
    std::unique_ptr<QMenu> menu(dialog.from->CreateDefaultMenu());
    for (QAction* action : menu->actions())
      if (action->text() == text) action->trigger();
  };
  trigger(QStringLiteral("&Restore"));
  EXPECT_EQ(dialog.from->text(), QStringLiteral("12"));
  trigger(QStringLiteral("&Delete"));
  // Delete with nothing selected still empties the value down to "0".
  EXPECT_EQ(dialog.from->text(), QStringLiteral("0"));
  QGuiApplication::clipboard()->setText(QStringLiteral("77"));
  trigger(QStringLiteral("&Paste"));
  // The pasted digits replace the lone zero, as the first typed digit would.
  EXPECT_EQ(dialog.from->text(), QStringLiteral("77"));
  trigger(QStringLiteral("Select &All"));
  EXPECT_EQ(dialog.from->selectedText(), QStringLiteral("77"));
}

TEST_F(NumericFieldEdit, AReadOnlyFieldBeepsOnChangesButCopies) {
  dialog.from->SetOptions(dialog.from->Options() | efoReadOnly);
  dialog.from->SetIntValue(12);
  TabInto(dialog.from);
  QTest::keyClick(dialog.from, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
  // The 5, Backspace and Delete each beep, and so do the Ctrl+V and Ctrl+Z below; the Ctrl+C above
  // does not.
  for (Qt::Key key : {Qt::Key_5, Qt::Key_Backspace, Qt::Key_Delete})
    QTest::keyClick(dialog.from, key);
  QTest::keyClick(dialog.from, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(dialog.from, Qt::Key_Z, Qt::ControlModifier);
  // Five refused changes, five beeps, and the text is still "12".
  EXPECT_EQ(beeper.beeps, 5);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("12"));
}

// ---- display

TEST_F(NumericFieldEdit, TheTextSitsFlushRightWithTheCaretAtTheRightEdge) {
  dialog.from->SetIntValue(7);
  ClickInto(dialog.from);
  EXPECT_TRUE(dialog.from->alignment() & Qt::AlignRight);
  // One digit, and the caret sits after it at position 1.
  EXPECT_EQ(dialog.from->cursorPosition(), 1);
  const QImage shot = dialog.from->grab().toImage();
  const QColor base = dialog.from->palette().color(QPalette::Base);
  // The digit's ink lies in the right half of the field.
  int leftmostInk = shot.width();
  // The search keeps 3 pixels in from every edge so the field's frame is not taken for ink.
  for (int y = 3; y < shot.height() - 3; ++y)
    for (int x = 3; x < shot.width() - 3; ++x)
      if (shot.pixelColor(x, y) != base) leftmostInk = std::min(leftmostInk, x);
  // The leftmost ink is right of the middle, so the text is drawn on the right side.
  EXPECT_GT(leftmostInk, shot.width() / 2);
}

TEST_F(NumericFieldEdit, ADisabledFieldIsGreyOnTheWindowColourWithoutSelection) {
  dialog.from->SetIntValue(123);
  TabInto(dialog.from);
  ASSERT_TRUE(dialog.from->hasSelectedText());
  // The Active Base colour is saved before disabling so it can be compared with the disabled
  // field's background.
  const QColor enabledBase = dialog.from->palette().color(QPalette::Active, QPalette::Base);
  dialog.from->setEnabled(false);
  // Disabling the field drops its selection.
  EXPECT_FALSE(dialog.from->hasSelectedText());
  const QImage shot = dialog.from->grab().toImage();
  const QColor grey = dialog.from->palette().color(QPalette::Disabled, QPalette::Text);
  // The background pixel near the left edge must be the saved Active Base colour.
  EXPECT_EQ(shot.pixelColor(4, shot.height() / 2), enabledBase);
  bool greyInk = false;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = shot.width() / 2; x < shot.width(); ++x) greyInk |= shot.pixelColor(x, y) == grey;
  EXPECT_TRUE(greyInk);
}
} // namespace
} // namespace entryfieldtest

namespace entryfieldtest {
namespace {
using NumericFieldTypes = EntryFieldTest;

TEST_F(NumericFieldTypes, ASignedPictureTogglesTheSignLeftOfTheDigits) {
  dialog.from->SetDataType(nftShortInt);
  // ShortInt brings the signed picture "iiii" and a low limit of -128.
  EXPECT_EQ(dialog.from->PictureMask(), QStringLiteral("iiii"));
  EXPECT_EQ(dialog.from->RangeLo(), -128);
  TabInto(dialog.from);
  // A minus typed after the digits puts the sign in front: "-12"; a second minus removes it, and
  // "-3" sets it again and appends the 3, giving "-123".
  QTest::keyClicks(dialog.from, QStringLiteral("12-"));
  EXPECT_EQ(dialog.from->text(), QStringLiteral("-12"));
  QTest::keyClick(dialog.from, Qt::Key_Minus);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("12"));
  QTest::keyClicks(dialog.from, QStringLiteral("-3"));
  EXPECT_EQ(dialog.from->text(), QStringLiteral("-123"));
  Tab(dialog.from);
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_EQ(dialog.from->GetIntValue(), -123);
  EXPECT_EQ(beeper.beeps, 0);
}

TEST_F(NumericFieldTypes, ANewDataTypeBringsItsPictureRangeAndZero) {
  // The value 200 does not survive the type change; the text becomes "0".
  dialog.from->SetIntValue(200);
  dialog.from->SetDataType(nftWord);
  EXPECT_EQ(dialog.from->PictureMask(), QStringLiteral("99999"));
  EXPECT_EQ(dialog.from->RangeLo(), 0);
  EXPECT_EQ(dialog.from->RangeHi(), 65535);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("0"));
  EXPECT_EQ(dialog.from->DataTypeCode(), 133);
  // 42 is no numeric type, so the set is refused and the type stays Word.
  EXPECT_THROW(dialog.from->SetDataType(TNumericDataType(42)), EWdgException);
  EXPECT_EQ(dialog.from->DataType(), nftWord);
}

TEST_F(NumericFieldTypes, EqualLimitsGiveTheTypesRangeAndWrongLimitsAreRefused) {
  // Equal limits give the type's range, 0..255 for Byte.
  dialog.from->SetRange(0, 0);
  EXPECT_EQ(dialog.from->RangeHi(), 255);
  // 256 does not fit a Byte, so the text is refused and the high limit stays 255.
  EXPECT_THROW(dialog.from->SetRangeHiText(QStringLiteral("256")), EInvalidRangeValue);
  EXPECT_EQ(dialog.from->RangeHiText(), QStringLiteral("255"));
  // A value the type cannot hold is never cut to its width.
  EXPECT_THROW(dialog.from->SetIntValue(300), EInvalidRangeValue);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("0"));
}

TEST_F(NumericFieldTypes, ArrowsStepTheValueWhenTheFieldAsksForIt) {
  // Arrows step the value only with efoArrowIncDec; without it they do nothing, as an earlier test
  // shows.
  dialog.from->SetOptions(dialog.from->Options() | efoArrowIncDec);
  dialog.from->SetRange(1, 24);
  dialog.from->SetIntValue(23);
  TabInto(dialog.from);
  QTest::keyClick(dialog.from, Qt::Key_Up);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("24"));
  QTest::keyClick(dialog.from, Qt::Key_Up);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("1"));  // past the end, round to the start
  // Down from the start, 1, wraps round to the end, 24.
  QTest::keyClick(dialog.from, Qt::Key_Down);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("24"));
  // A step counts as the user's edit.
  EXPECT_TRUE(dialog.from->Modified());
}

TEST_F(NumericFieldTypes, OnChangeFollowsTheUsersEditsOnly) {
  int changes = 0;
  dialog.from->OnChange = [&changes](QObject*) { ++changes; };
  // A value set by code does not count as a change.
  dialog.from->SetIntValue(5);
  EXPECT_EQ(changes, 0);
  TabInto(dialog.from);
  QTest::keyClicks(dialog.from, QStringLiteral("12"));
  QTest::keyClick(dialog.from, Qt::Key_A);  // refused
  QTest::keyClick(dialog.from, Qt::Key_Backspace);
  // Three changes: the 1 replacing the selection, the 2, and Backspace; the refused A is not
  // counted.
  EXPECT_EQ(changes, 3);
}

TEST_F(NumericFieldTypes, ARequiredFieldMustNotBeLeftEmpty) {
  dialog.from->SetOptions(dialog.from->Options() | efoInputRequired);
  TabInto(dialog.from);
  // The text is emptied directly, bypassing the typing rules.
  dialog.from->SetEditText(QString());
  Tab(dialog.from);
  EXPECT_EQ(BoxTexts(), std::vector<QString>{QStringLiteral("A value is required in this field")});
  EXPECT_EQ(QApplication::focusWidget(), dialog.from);
}

TEST_F(NumericFieldTypes, EscapeCancelsTheWindowWithoutACheck) {
  TabInto(dialog.from);
  // "300" is out of range, but Escape rejects the window without checking it, so no box is shown.
  QTest::keyClicks(dialog.from, QStringLiteral("300"));
  QTest::keyClick(dialog.from, Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(sink.boxes.empty());
}
} // namespace
} // namespace entryfieldtest

namespace entryfieldtest {
namespace {
using NumericFieldDisplay = EntryFieldTest;

TEST_F(NumericFieldDisplay, APadCharacterFillsTheFreePositions) {
  dialog.from->SetIntValue(5);
  // The pad character fills the free places of the three-place picture: "005", while the value
  // stays 5.
  dialog.from->SetPadChar(u'0');
  EXPECT_EQ(dialog.from->text(), QStringLiteral("005"));
  EXPECT_EQ(dialog.from->GetIntValue(), 5);
}

struct SignCase {
  const char* picture;
  int value;
  const char* shown;
};

TEST_F(NumericFieldDisplay, NegativesShowInParenthesesOrWithATrailingMinus) {
  // A trailing 'p' in the picture shows a negative in parentheses and a trailing 'g' puts the
  // minus after the digits; positives show plain.
  const SignCase cases[] = {
      {"iiii", -12, "-12"}, {"iiiip", -12, "(12)"}, {"iiiip", 12, "12"},
      {"iiiig", -12, "12-"}, {"iiiig", 12, "12"},
  };
  // ShortInt is used so the field can hold negatives.
  dialog.from->SetDataType(nftShortInt);
  for (const SignCase& c : cases) {
    dialog.from->SetPictureMask(QString::fromLatin1(c.picture));
    dialog.from->SetIntValue(c.value);
    EXPECT_EQ(dialog.from->text(), QString::fromLatin1(c.shown)) << c.picture << " " << c.value;
    EXPECT_EQ(dialog.from->GetIntValue(), c.value) << c.picture;
  }
}

TEST_F(NumericFieldDisplay, AHiddenZeroShowsWhileTheFieldHasTheFocus) {
  // With zdHide a zero is blank while the field lacks the focus, shows while it has it, and goes
  // blank again once it is set back to 0.
  dialog.from->SetZeroDisplay(zdHide);
  EXPECT_EQ(dialog.from->text(), QString());
  TabInto(dialog.from);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("0"));
  QTest::keyClick(dialog.from, Qt::Key_5);
  Tab(dialog.from);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("5"));
  dialog.from->SetIntValue(0);
  EXPECT_EQ(dialog.from->text(), QString());
}

TEST_F(NumericFieldDisplay, HideUntilModifiedShowsAZeroTheUserTyped) {
  // With zdHideUntilModified the zero the user makes by typing 5 and then Backspace counts as
  // modified, so it still shows after leaving.
  dialog.from->SetZeroDisplay(zdHideUntilModified);
  EXPECT_EQ(dialog.from->text(), QString());
  TabInto(dialog.from);
  QTest::keyClicks(dialog.from, QStringLiteral("5"));
  QTest::keyClick(dialog.from, Qt::Key_Backspace);
  Tab(dialog.from);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("0"));
}

TEST_F(NumericFieldDisplay, AnUninitializedFieldIsBlankUntilItHasTheFocus) {
  dialog.from->SetIntValue(7);
  // Marking the field uninitialized blanks its 7; the focus shows it again, and typing clears the
  // mark.
  dialog.from->SetUninitialized(true);
  EXPECT_EQ(dialog.from->text(), QString());
  TabInto(dialog.from);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("7"));
  QTest::keyClick(dialog.from, Qt::Key_8);
  Tab(dialog.from);
  EXPECT_FALSE(dialog.from->Uninitialized());
  EXPECT_EQ(dialog.from->text(), QStringLiteral("8"));
}
} // namespace
} // namespace entryfieldtest

namespace entryfieldtest {
namespace {
using NumericFieldCaret = EntryFieldTest;

// Share of the rectangle's pixels that are dark.
double DarkShare(const QImage& image, const QRect& rect) {
  // Counts pixels with a grey value below 64; both edges of the rectangle count, as QRect's right
  // and bottom are inclusive.
  int dark = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) dark += qGray(image.pixel(x, y)) < 64;
  return double(dark) / double(rect.width() * rect.height());
}

TEST_F(NumericFieldCaret, ALineAfterTheDigitsInInsertModeABlockOverTheLastInOverwrite) {
  dialog.from->SetIntValue(7);
  // The digit's ink, unfocused.
  const QImage plain = dialog.from->grab().toImage();
  QRect ink;
  for (int y = 3; y < plain.height() - 3; ++y)
    for (int x = 3; x < plain.width() - 3; ++x)
      if (qGray(plain.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  ASSERT_FALSE(ink.isEmpty());

  QTest::mouseClick(dialog.from, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  Settle();
  ASSERT_TRUE(dialog.from->CaretOn());
  const QRect line = dialog.from->Carets().Rect();
  ASSERT_FALSE(line.isEmpty());
  // In insert mode the caret is a 2-pixel line right of the digit's ink and more than 2 pixels
  // inside the right edge.
  EXPECT_EQ(line.width(), 2);
  EXPECT_GT(line.left(), ink.right());  // after the text, at the right edge
  EXPECT_LT(line.right(), dialog.from->width() - 2);
  QImage shot = dialog.from->grab().toImage();
  EXPECT_GT(DarkShare(shot, line), 0.9);  // the white background inverted

  // Insert switches the field out of insert mode, and the caret becomes a block.
  QTest::keyClick(dialog.from, Qt::Key_Insert);
  ASSERT_FALSE(dialog.from->InsertMode());
  const QRect block = dialog.from->Carets().Rect();
  // The block is as wide as a '0' and spans the digit's ink from left to right.
  EXPECT_EQ(block.width(), dialog.from->fontMetrics().horizontalAdvance(u'0'));
  EXPECT_LE(block.left(), ink.left());  // over the last digit
  EXPECT_GE(block.right(), ink.right());
  shot = dialog.from->grab().toImage();
  // The block covers the digit as well, so its dark share is held only to more than half.
  EXPECT_GT(DarkShare(shot, block), 0.5);

  // Once the focus leaves, the caret rectangle is empty and the caret is off.
  dialog.to->setFocus(Qt::TabFocusReason);
  Settle();
  EXPECT_TRUE(dialog.from->Carets().Rect().isEmpty());
  EXPECT_FALSE(dialog.from->CaretOn());
}
} // namespace
} // namespace entryfieldtest

namespace entryfieldtest {
namespace {
using NumericFieldReal = EntryFieldTest;

TEST_F(NumericFieldReal, TypedDecimalsShowAsTypedAndThePicturesAfterLeaving) {
  dialog.from->SetDataType(nftDouble);
  dialog.from->SetPictureMask(QStringLiteral("######.##"));
  EXPECT_EQ(dialog.from->DataTypeCode(), 139);
  // Unfocused, zero shows with the picture's two decimals.
  EXPECT_EQ(dialog.from->text(), QStringLiteral("0.00"));
  TabInto(dialog.from);
  QTest::keyClick(dialog.from, Qt::Key_1);
  // While editing, the text shows exactly what was typed: "1", "1.", "1.5".
  EXPECT_EQ(dialog.from->text(), QStringLiteral("1"));
  QTest::keyClick(dialog.from, Qt::Key_Period);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("1."));
  QTest::keyClick(dialog.from, Qt::Key_5);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("1.5"));
  QTest::keyClick(dialog.from, Qt::Key_Period);  // a second point
  // The second point is refused with one beep.
  EXPECT_EQ(beeper.beeps, 1);
  Tab(dialog.from);
  EXPECT_TRUE(sink.boxes.empty());
  // After leaving, the value shows in the picture's form with two decimals.
  EXPECT_EQ(dialog.from->text(), QStringLiteral("1.50"));
  EXPECT_EQ(dialog.from->GetRealValue(), 1.5L);
  // A real field has no integer value, so reading one throws.
  EXPECT_THROW(dialog.from->GetIntValue(), EInvalidDataType);
}

TEST_F(NumericFieldReal, ARealOutsideItsRangeIsReportedOnLeaving) {
  dialog.from->SetDataType(nftDouble);
  dialog.from->SetPictureMask(QStringLiteral("###.##"));
  dialog.from->SetRealRange(0, 99.5L);
  TabInto(dialog.from);
  // 99.51 is above the 99.5 high limit, so leaving reports the range box and the focus stays.
  QTest::keyClicks(dialog.from, QStringLiteral("99.51"));
  Tab(dialog.from);
  EXPECT_EQ(BoxTexts(), std::vector<QString>{QStringLiteral("Value is not within required range")});
  EXPECT_EQ(QApplication::focusWidget(), dialog.from);
  // While the text is invalid the value reads 0 and LastError holds the range code 256.
  EXPECT_EQ(dialog.from->GetRealValue(), 0);
  EXPECT_EQ(dialog.from->LastError(), 256);
  // Backspace removes the last 1, leaving 99.5, which passes and shows as "99.50".
  QTest::keyClick(dialog.from, Qt::Key_Backspace);
  Tab(dialog.from);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("99.50"));
  EXPECT_EQ(dialog.from->GetRealValue(), 99.5L);
}

TEST_F(NumericFieldReal, AValueIsShownToThePicturesDecimalsRoundedHalfAway) {
  dialog.from->SetDataType(nftDouble);
  dialog.from->SetPictureMask(QStringLiteral("###.#"));
  dialog.from->SetRealValue(1.25L);
  // 1.25 to one decimal rounds away from zero to 1.3, and -1.25 likewise to -1.3.
  EXPECT_EQ(dialog.from->text(), QStringLiteral("1.3"));
  dialog.from->SetRealValue(-1.25L);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("-1.3"));
  // Without a point in the picture only the whole part shows.
  dialog.from->SetPictureMask(QStringLiteral("#####"));
  dialog.from->SetRealValue(12.5L);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("13"));
  // The rounding is kept in the value, not just the text: 12.5 reads back as 13.
  EXPECT_EQ(dialog.from->GetRealValue(), 13.0L);
}

// On a desktop whose decimal character is a comma a hidden zero of a real field is blank as
// anywhere else, its text "0,00" being that zero.
TEST(NumericFieldRegional, ADecimalCommaZeroIsHiddenToo) {
  // The guard puts default regional settings back when the test ends, so the German locale does
  // not reach other tests.
  const auto fixed = OnScopeExit([] { SetRegionalSettings(TWdgIntlSup()); });
  SetRegionalSettings(TWdgIntlSup::FromLocale(QLocale(QLocale::German, QLocale::Germany)));
  // A stand-alone field with no dialog; the fixture is not used here.
  TWdgNumericField field;
  field.SetDataType(nftDouble);
  field.SetPictureMask(QStringLiteral("######.##"));
  field.SetRealValue(0);
  EXPECT_EQ(field.text(), QStringLiteral("0,00"));
  field.SetZeroDisplay(zdHide);
  // Trimmed because the hidden zero may leave spaces behind.
  EXPECT_EQ(field.text().trimmed(), QString());
  field.SetRealValue(2.5L);
  EXPECT_EQ(field.text(), QStringLiteral("2,50"));
  // 2.5 becomes the value that is hidden, so the "2,50" goes blank.
  field.SetZeroDisplayValue(2.5);
  EXPECT_EQ(field.text().trimmed(), QString());
}

TEST_F(NumericFieldReal, RealPicturesRefuseIntegerPlaceholdersBesideAPoint) {
  dialog.from->SetDataType(nftSingle);
  // Integer '9' placeholders next to a point are refused for a real type, and the Single default
  // picture stays.
  EXPECT_THROW(dialog.from->SetPictureMask(QStringLiteral("999.99")), EInvalidPictureMask);
  EXPECT_EQ(dialog.from->PictureMask(), QStringLiteral("##########"));
  dialog.from->SetDataType(nftComp);
  // Comp brings the signed picture of ten places and takes only real values: SetIntValue throws.
  EXPECT_EQ(dialog.from->PictureMask(), QStringLiteral("iiiiiiiiii"));
  dialog.from->SetRealValue(-42);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("-42"));
  EXPECT_THROW(dialog.from->SetIntValue(1), EInvalidDataType);
}
} // namespace
} // namespace entryfieldtest

namespace entryfieldtest {
namespace {
using NumericFieldHooks = EntryFieldTest;

int RightmostInk(const QImage& image) {
  // The largest x of a pixel darker than grey 128, 3 pixels in from each edge; -1 if there is
  // none.
  int right = -1;
  for (int y = 3; y < image.height() - 3; ++y)
    for (int x = 3; x < image.width() - 3; ++x)
      if (qGray(image.pixel(x, y)) < 128) right = std::max(right, x);
  return right;
}

TEST_F(NumericFieldHooks, TheTextMarginMovesTheTextInFromTheEdge) {
  dialog.from->SetIntValue(7);
  const int plain = RightmostInk(dialog.from->grab().toImage());
  dialog.from->SetTextMargin(1);  // ignored
  EXPECT_EQ(dialog.from->TextMargin(), 2);
  dialog.from->SetTextMargin(12);
  // The margin goes from 2 to 12, so the right-aligned ink moves 10 pixels to the left.
  EXPECT_EQ(dialog.from->TextMargin(), 12);
  EXPECT_EQ(RightmostInk(dialog.from->grab().toImage()), plain - 10);
}

TEST_F(NumericFieldHooks, AUserValidationMayRefuseAValueWithItsOwnText) {
  dialog.from->OnUserValidation = [](QObject* field, int& code) {
    // The hook runs with the check's result; only when the field's own checks passed (0) and the
    // text is "13" does it set -1.
    if (code == 0 && static_cast<TWdgNumericField*>(field)->text() == QStringLiteral("13")) code = -1;
  };
  // The controller's error text is the box message for the hook's refusal.
  dialog.controller->SetErrorText(QStringLiteral("Register 13 is not in use"));
  TabInto(dialog.from);
  QTest::keyClicks(dialog.from, QStringLiteral("13"));
  Tab(dialog.from);
  EXPECT_EQ(BoxTexts(), std::vector<QString>{QStringLiteral("Register 13 is not in use")});
  EXPECT_EQ(QApplication::focusWidget(), dialog.from);
  // The refused value reads 0, and LastError holds the hook's -1.
  EXPECT_EQ(dialog.from->GetIntValue(), 0);
  EXPECT_EQ(dialog.from->LastError(), -1);
}

TEST_F(NumericFieldHooks, ACommandOfTheWindowsOwnIsHandedToTheField) {
  constexpr quint8 kF5 = 116;
  // Adds a row to the "Default" command table that maps the key to command 300.
  dialog.controller->EntryCommands().AddEntryToTable(QStringLiteral("Default"), {kF5, 0, 0, 0, 300});
  std::vector<quint16> commands;
  dialog.from->OnUserCommand = [&commands](QObject*, quint16 code) { commands.push_back(code); };
  TabInto(dialog.from);
  QTest::keyClick(dialog.from, Qt::Key_F5);
  // The field passes command 300 to OnUserCommand, and the key neither changes the text nor beeps.
  EXPECT_EQ(commands, std::vector<quint16>{300});
  EXPECT_EQ(dialog.from->text(), QStringLiteral("0"));
  EXPECT_EQ(beeper.beeps, 0);
}
} // namespace
} // namespace entryfieldtest

namespace entryfieldtest {
namespace {
using NumericFieldWideValues = EntryFieldTest;

TEST_F(NumericFieldWideValues, AValueThePictureCannotShowWholeIsTakenIntoTheRange) {
  dialog.from->SetDataType(nftWord);
  dialog.from->SetPictureMask(QStringLiteral("999"));
  dialog.from->SetRange(0, 500);
  // 1234 needs four places but the picture has three, so the value is taken into the range as its
  // high end, 500.
  dialog.from->SetIntValue(1234);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("500"));
  EXPECT_EQ(dialog.from->GetIntValue(), 500);
  // One that fits is shown as it is, for the check to report.
  dialog.from->SetIntValue(700);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("700"));
  EXPECT_EQ(dialog.from->GetIntValue(), 0);
  EXPECT_EQ(dialog.from->LastError(), 256);

  dialog.to->SetDataType(nftDouble);
  dialog.to->SetPictureMask(QStringLiteral("##.#"));
  dialog.to->SetRealRange(0, 50);
  // 123.5 needs three whole places and "##.#" has two, so it becomes the high limit, shown "50.0".
  dialog.to->SetRealValue(123.5L);
  EXPECT_EQ(dialog.to->text(), QStringLiteral("50.0"));
}
} // namespace
} // namespace entryfieldtest

namespace entryfieldtest {
namespace {
using NumericFieldColors = EntryFieldTest;

bool Shows(const QImage& image, const QColor& color) {
  // True if any pixel matches the colour exactly.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == color) return true;
  return false;
}

TEST_F(NumericFieldColors, TheFieldsColourPairsPaintItsStates) {
  const QColor yellow(255, 255, 0), green(0, 160, 0), lightGrey(210, 210, 210);
  TWdgEfColors& colors = dialog.from->EFColors();
  // The Highlight pair's background paints the selection that Tab entry makes.
  colors.Highlight().SetBackColor(green);
  dialog.from->SetIntValue(123);
  TabInto(dialog.from);
  ASSERT_TRUE(dialog.from->hasSelectedText());
  EXPECT_TRUE(Shows(dialog.from->grab().toImage(), green));

  colors.Error().SetBackColor(yellow);
  // With efoSoftValidation the out-of-range 300 leaves the field marked Invalid, and the Error
  // background is painted.
  dialog.from->SetOptions(dialog.from->Options() | efoSoftValidation);
  QTest::keyClicks(dialog.from, QStringLiteral("300"));
  Tab(dialog.from);
  ASSERT_TRUE(dialog.from->Invalid());
  const QImage invalid = dialog.from->grab().toImage();
  EXPECT_EQ(invalid.pixelColor(4, invalid.height() / 2), yellow);

  colors.Disabled().SetBackColor(lightGrey);
  // The 'to' field takes a copy of all the colour pairs, so its disabled background is the light
  // grey.
  dialog.to->EFColors().Assign(colors);
  dialog.to->setEnabled(false);
  const QImage disabled = dialog.to->grab().toImage();
  EXPECT_EQ(disabled.pixelColor(4, disabled.height() / 2), lightGrey);
}
} // namespace
} // namespace entryfieldtest

namespace entryfieldtest {
namespace {
using NumericFieldShortcuts = EntryFieldTest;

TEST_F(NumericFieldShortcuts, TheFieldsKeysGoBeforeTheWindowsShortcutsButMnemonicsStay) {
  int windowUndo = 0, windowMnemonic = 0;
  // Two window actions: Ctrl+Z, which the field also uses as Restore, and Alt+A.
  auto* undo = new QAction(&dialog);
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  QObject::connect(undo, &QAction::triggered, [&windowUndo] { ++windowUndo; });
  dialog.addAction(undo);
  auto* mnemonic = new QAction(&dialog);
  mnemonic->setShortcut(QKeySequence(Qt::ALT | Qt::Key_A));
  QObject::connect(mnemonic, &QAction::triggered, [&windowMnemonic] { ++windowMnemonic; });
  dialog.addAction(mnemonic);

  dialog.from->SetIntValue(12);
  TabInto(dialog.from);
  QTest::keyClicks(dialog.from, QStringLiteral("5"));
  // Ctrl+Z reaches the field's Restore, bringing back "12", and the window's action never fires.
  QTest::keyClick(dialog.from, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("12"));
  EXPECT_EQ(windowUndo, 0);
  // Alt+A still reaches the window's action and leaves the field's text alone.
  QTest::keyClick(dialog.from, Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(windowMnemonic, 1);
  EXPECT_EQ(dialog.from->text(), QStringLiteral("12"));
}
} // namespace
} // namespace entryfieldtest

namespace entryfieldtest {
namespace {
using NumericFieldOptions = EntryFieldTest;

TEST_F(NumericFieldOptions, ANumericFieldDropsTheOptionsOfOtherFields) {
  // A new numeric field reports no options of its own.
  EXPECT_EQ(dialog.from->Options(), TWdgEntryFieldOptions());
  dialog.from->SetOptions(TWdgEntryFieldOptions(efoForceInsert) | efoCaretToEnd | efoRightAlign |
                          efoSoftValidation | efoForceOvertype);
  // Of the five options set together only efoSoftValidation is kept.
  EXPECT_EQ(dialog.from->Options(), TWdgEntryFieldOptions(efoSoftValidation));
  // Set on its own, forced overtype keeps the field out of insert mode on entry.
  dialog.from->SetOptions(TWdgEntryFieldOptions(efoForceOvertype));
  TabInto(dialog.from);
  EXPECT_FALSE(dialog.from->InsertMode());
  QTest::keyClick(dialog.from, Qt::Key_Insert);  // ignored while the mode is forced
  EXPECT_FALSE(dialog.from->InsertMode());
}
} // namespace
} // namespace entryfieldtest
