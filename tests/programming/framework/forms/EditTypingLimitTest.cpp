// An edit held to its field takes typing up to the field's width and, for a number, up to
// the decimals its field carries after the user's decimal separator; a value shown whole
// keeps every digit it has, and typing can only take decimals off it.
#include "ShownDateTimes.h"

#include "programming/framework/forms/EditTypingLimit.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {
QLocale German() { return QLocale(QLocale::German, QLocale::Germany); }
QLocale American() { return QLocale(QLocale::English, QLocale::UnitedStates); }

// Types the keys one by one at the end of the edit's text.
void TypeAtEnd(QLineEdit& edit, const QString& keys) {
  edit.setFocus();
  edit.end(false);
  QTest::keyClicks(&edit, keys);
}
} // namespace

TEST(EditTypingLimit, TypingStopsAtTheDecimalsTheFieldCarries) {
  const struct {
    QLocale locale;
    int width;
    int decimals;
    const char* typed;
    const char* held;
  } cases[] = {
      {German(), 11, 2, "2,239", "2,23"},
      {American(), 11, 2, "2.239", "2.23"},
      {German(), 11, 2, "-12,5", "-12,5"},
      {German(), 9, 4, "12,34567", "12,3456"},
      {American(), 9, 4, "0.00015", "0.0001"},
      {German(), 9, 3, "7,1255", "7,125"},
      // A whole number takes no separator, and the separator stops the typing as a
      // price's last decimal does: the digits after it never join the number.
      {German(), 6, 0, "1,5", "1"},
      {German(), 6, 0, "2,6", "2"},
      {American(), 6, 0, "2.6", "2"},
      {German(), 6, 0, "12,75", "12"},
      {American(), 6, 0, "12.", "12"},
      {American(), 6, 0, "-3.25", "-3"},
      // The thousands separator, or a point under a comma, stops a whole number alike.
      {American(), 6, 0, "2,6", "2"},
      {German(), 6, 0, "2.6", "2"},
      {American(), 6, 0, "1,000", "1"},
      // The width still holds, whichever stops first.
      {German(), 6, 2, "12345,67", "12345,"},
      // A point is no separator under a comma: typed, it makes the text no number, which
      // storing it says.
      {German(), 11, 2, "2.239", "2.239"},
      // No limit on the decimals: a text, or a number whose field says none.
      {German(), 11, EditTypingLimit::kAnyDecimals, "2,239", "2,239"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " at " + std::to_string(c.decimals) + " decimals");
    const ScopedProgramRegion region(c.locale);
    QLineEdit edit;
    EditTypingLimit::Hold(edit, c.width, c.decimals);
    TypeAtEnd(edit, QLatin1String(c.typed));
    EXPECT_EQ(edit.text(), QLatin1String(c.held));
  }
}

// A decimals limit alone holds an edit without a width of its own.
TEST(EditTypingLimit, DecimalsHoldWithoutAWidth) {
  const ScopedProgramRegion region(German());
  QLineEdit edit;
  EditTypingLimit::Hold(edit, 0, 2);
  TypeAtEnd(edit, QStringLiteral("123456789012,345"));
  EXPECT_EQ(edit.text(), QStringLiteral("123456789012,34"));
}

// A value with more decimals than the field carries (one stored before they were held)
// shows whole and is left as it is; typing can take its decimals off, never add one, and
// once fewer the field's own limit holds again.
TEST(EditTypingLimit, AValueShownWithMoreDecimalsShowsWholeAndTypingOnlyShortensIt) {
  const ScopedProgramRegion region(German());
  QLineEdit edit;
  EditTypingLimit::Hold(edit, 11, 2);
  EditTypingLimit::Show(edit, QStringLiteral("2,2391"));
  EXPECT_EQ(edit.text(), QStringLiteral("2,2391"));
  EXPECT_TRUE(edit.hasAcceptableInput()); // leaving it is no refusal
  EXPECT_FALSE(EditTypingLimit::Changed(edit));
  TypeAtEnd(edit, QStringLiteral("5"));
  EXPECT_EQ(edit.text(), QStringLiteral("2,2391"));
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), QStringLiteral("2,23"));
  TypeAtEnd(edit, QStringLiteral("9"));
  EXPECT_EQ(edit.text(), QStringLiteral("2,23"));
}

// A whole number's field shown with a fraction: the separator goes with its last digit.
TEST(EditTypingLimit, AWholeNumberShownWithAFractionLosesItsSeparatorWithItsLastDigit) {
  const ScopedProgramRegion region(German());
  QLineEdit edit;
  EditTypingLimit::Hold(edit, 6, 0);
  EditTypingLimit::Show(edit, QStringLiteral("1,5"));
  TypeAtEnd(edit, QStringLiteral("7"));
  EXPECT_EQ(edit.text(), QStringLiteral("1,5"));
  QTest::keyClick(&edit, Qt::Key_Backspace);
  TypeAtEnd(edit, QStringLiteral("7"));
  EXPECT_EQ(edit.text(), QStringLiteral("1,"));
  QTest::keyClick(&edit, Qt::Key_Backspace);
  TypeAtEnd(edit, QStringLiteral(",7"));
  EXPECT_EQ(edit.text(), QStringLiteral("1"));
}

// The stop lasts while digits are typed at the separator's place: whatever else the user
// does there ends it, and the digits typed then are taken where the cursor is.
TEST(EditTypingLimit, TheSeparatorStopsAWholeNumberUntilTheUserDoesSomethingElse) {
  const ScopedProgramRegion region(German());
  const struct {
    const char* what;
    std::function<void(QLineEdit&)> then; // after "12," is typed
    const char* typed;
    const char* held;
  } cases[] = {
      {"nothing", [](QLineEdit&) {}, "34", "12"},
      {"a deletion", [](QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_Backspace); }, "34", "134"},
      {"the cursor moved", [](QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_Home); }, "9", "912"},
      {"the cursor moved back", [](QLineEdit& edit) {
         QTest::keyClick(&edit, Qt::Key_Left);
         QTest::keyClick(&edit, Qt::Key_Right);
       }, "3", "123"},
      {"a sign typed", [](QLineEdit& edit) { QTest::keyClicks(&edit, QStringLiteral("-")); }, "3", "12-3"},
      {"the edit left", [](QLineEdit& edit) {
         edit.nextInFocusChain()->setFocus();
         edit.setFocus();
       }, "3", "123"},
      {"all selected", [](QLineEdit& edit) { edit.selectAll(); }, "7", "7"},
      {"a key that moves nothing", [](QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_End); }, "3", "123"},
      {"a click", [](QLineEdit& edit) { QTest::mouseClick(&edit, Qt::LeftButton, {}, edit.rect().center()); },
       "3", "123"},
      {"a shift key alone", [](QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_Shift); }, "3", "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* held = new QLineEdit(&window);
    layout->addWidget(held);
    layout->addWidget(new QLineEdit(&window)); // where the cursor goes when it leaves
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QLineEdit& edit = *held;
    EditTypingLimit::Hold(edit, 6, 0);
    TypeAtEnd(edit, QStringLiteral("12,"));
    c.then(edit);
    QTest::keyClicks(&edit, QLatin1String(c.typed));
    EXPECT_EQ(edit.text(), QLatin1String(c.held));
  }
}

// A separator typed over a selection, as the first key into a value selected on the way in,
// with Ctrl+A or by a double click, is refused, and stops the digits typed after it as at the
// caret: the selected value stays, selected, until the user does something else.
TEST(EditTypingLimit, ASeparatorTypedOverASelectionStopsTheDigitsAfterIt) {
  const struct {
    QLocale locale;
    const char* typed;
  } cases[] = {{German(), ",5"}, {German(), ".5"}, {American(), ".5"}, {American(), ",5"}, {German(), ",,57"}};
  const struct {
    const char* how;
    std::function<void(QLineEdit&)> select;
  } selections[] = {
      {"selected", [](QLineEdit& edit) { edit.selectAll(); }},
      {"Ctrl+A", [](QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier); }},
      {"a double click", [](QLineEdit& edit) { QTest::mouseDClick(&edit, Qt::LeftButton, {}, QPoint(8, edit.height() / 2)); }},
  };
  for (const auto& c : cases) {
    for (const auto& s : selections) {
      SCOPED_TRACE(std::string(c.typed) + " over " + s.how);
      const ScopedProgramRegion region(c.locale);
      QWidget window;
      auto* layout = new QVBoxLayout(&window);
      auto* held = new QLineEdit(&window);
      layout->addWidget(held);
      window.show();
      window.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
      QLineEdit& edit = *held;
      EditTypingLimit::Hold(edit, 6, 0);
      EditTypingLimit::Show(edit, QStringLiteral("12"));
      edit.setFocus();
      s.select(edit);
      ASSERT_EQ(edit.selectedText(), QStringLiteral("12"));
      QTest::keyClicks(&edit, QLatin1String(c.typed));
      EXPECT_EQ(edit.text(), QStringLiteral("12"));
      EXPECT_EQ(edit.selectedText(), QStringLiteral("12"));
      // Another key, and the digits are typed over the selection again.
      QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(&edit, QStringLiteral("5"));
      EXPECT_EQ(edit.text(), QStringLiteral("5"));
    }
  }
}
