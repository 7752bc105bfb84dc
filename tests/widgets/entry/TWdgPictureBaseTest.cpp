// The picture field's own part: the caret on entry positions, the edit string prepared for
// typing over currency and separators and put back on leaving, digits put against the point.
#include "widgets/TWdgController.h"
#include "PictureFieldDouble.h"
#include "WdgTestDoubles.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
using entryfieldtest::PictureField;

// Each test gets a shown, active dialog holding two picture fields. Focus starts on `other`, so
// Enter() makes a real Tab move into `field` and Leave() a Tab move back out, each followed by
// RunQueued before the test looks at the text.
class PictureBaseTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&dialog);
    field = new PictureField(&dialog);
    other = new PictureField(&dialog);
    layout->addWidget(field);
    layout->addWidget(other);
    dialog.show();
    dialog.activateWindow();
    // If the dialog never becomes active, the assertion ends SetUp and the test, rather than
    // letting focus-dependent checks run in an inactive window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    other->setFocus(Qt::OtherFocusReason);
    RunQueued();
  }
  void Enter() {
    field->setFocus(Qt::TabFocusReason);
    RunQueued();
  }
  void Leave() {
    other->setFocus(Qt::TabFocusReason);
    RunQueued();
  }

  // Declared before the dialog, so, by reverse order of destruction, the sink and the beeper
  // outlive the dialog and both fields.
  RecordingSink sink;
  CountingBeeper beeper;
  QDialog dialog;
  PictureField* field;
  PictureField* other;
};

TEST_F(PictureBaseTest, CurrencyAndSeparatorsMakeWayForTypingAndComeBackOnLeaving) {
  field->SetPicture(QStringLiteral("$##,###.##"));
  field->SetEditText(QStringLiteral("1234.5"));
  // The picture is 10 characters and the value fills all but its first '#', so the shown text
  // starts with a blank: " $1,234.50".
  EXPECT_EQ(field->text(), QStringLiteral(" $1,234.50"));
  Enter();
  QTest::keyClick(field, Qt::Key_Right);
  EXPECT_FALSE(field->text().contains(u'$'));
  EXPECT_FALSE(field->text().contains(u','));
  // While the field has focus the literals are gone, yet the stripped value still reads 1234.50.
  EXPECT_EQ(field->StrippedText().trimmed(), QStringLiteral("1234.50"));
  Leave();
  EXPECT_EQ(field->text(), QStringLiteral(" $1,234.50"));
}

TEST_F(PictureBaseTest, DigitsTypedAroundThePointArePutAgainstIt) {
  field->SetPicture(QStringLiteral("###.##"));
  Enter();
  // The digits sit apart from the point ("1 2.5 "); leaving moves 1 and 2 against the point and
  // fills the empty fraction place: " 12.50".
  field->Edit(QStringLiteral("1 2.5 "));
  Leave();
  EXPECT_EQ(field->text(), QStringLiteral(" 12.50"));
}

TEST_F(PictureBaseTest, ThePadCharacterShowsInFreeEntryPositions) {
  field->SetPicture(QStringLiteral("999-99"));
  field->SetEditText(QStringLiteral("12"));
  field->SetPadChar(u'_');
  // Picture "999-99" is six places with '-' at index 3; the other five hold the two digits or the
  // pad '_'.
  EXPECT_EQ(field->text().size(), 6);
  EXPECT_EQ(field->text().count(u'_') + field->text().count(u'1') + field->text().count(u'2'), 5);
  EXPECT_EQ(field->text().at(3), u'-');
}

TEST_F(PictureBaseTest, TheCaretStaysOnEntryPositions) {
  field->SetPicture(QStringLiteral("(999)"));
  Enter();
  field->SetCaretPosition(0);
  EXPECT_EQ(field->cursorPosition(), 1);  // the home position, after the literal '('
  field->SetCaretPosition(99);
  EXPECT_EQ(field->cursorPosition(), 4);  // just after the last placeholder
  QTest::keyClick(field, Qt::Key_Right);
  EXPECT_EQ(field->cursorPosition(), 4);
}

TEST_F(PictureBaseTest, ARightJustifiedPictureFillsFromTheRight) {
  field->SetPicture(QStringLiteral("AAA"));
  field->SetOptions(field->Options() | efoRightJustify);
  ASSERT_TRUE(field->Options().testFlag(efoRightJustify));
  EXPECT_TRUE(field->Options().testFlag(efoTrimBlanks));  // a justified text is trimmed
  field->SetEditText(QStringLiteral("ab"));
  // The 'A' places upper-case the letters, and right justification puts the blank in front: " AB".
  // Without it the blank trails: "AB ".
  EXPECT_EQ(field->text(), QStringLiteral(" AB"));
  field->SetOptions(field->Options() & ~TWdgEntryFieldOptions(efoRightJustify));
  field->SetEditText(QStringLiteral("ab"));
  EXPECT_EQ(field->text(), QStringLiteral("AB "));
}

TEST_F(PictureBaseTest, APictureWithLiteralsDropsTrimmingAndJustifying) {
  field->SetOptions(TWdgEntryFieldOptions(efoTrimBlanks) | efoRightJustify);
  ASSERT_TRUE(field->Options().testFlag(efoRightJustify));
  field->SetPicture(QStringLiteral("AA-AA"));
  EXPECT_FALSE(field->Options().testFlag(efoTrimBlanks));
  EXPECT_FALSE(field->Options().testFlag(efoRightJustify));
  // Nor can they be set again while the literal stands there.
  field->SetOptions(field->Options() | efoTrimBlanks | efoRightJustify);
  EXPECT_FALSE(field->Options().testFlag(efoTrimBlanks));
  EXPECT_FALSE(field->Options().testFlag(efoRightJustify));
}

TEST_F(PictureBaseTest, ARealFieldsTextDropsItsTrailingZerosToFit) {
  // As a Double, "1.500" loses trailing zeros to fit four places ("1.5 "); as a String it is
  // simply cut to "1.50".
  field->UseSubtype(TWdgDataSubtype::Double);
  field->SetPicture(QStringLiteral("XXXX"));
  field->SetEditText(QStringLiteral("1.500"));
  EXPECT_EQ(field->text(), QStringLiteral("1.5 "));
  field->UseSubtype(TWdgDataSubtype::String);
  field->SetEditText(QStringLiteral("1.500"));
  EXPECT_EQ(field->text(), QStringLiteral("1.50"));  // a text is cut, not a number
}

struct MaxLengthCase {
  int asked;
  int taken;
  const char* text;
};

TEST_F(PictureBaseTest, MaxLengthTakesOnlyWhatThePictureAllows) {
  // The cases run in order on one field. Once 5 is taken, asking for 2, 256 or 0 leaves it at 5,
  // and only 3 changes it.
  const MaxLengthCase cases[] = {
      {5, 5, "12399"},  // the extra places repeat the picture's last character
      {2, 5, "12399"},  // below the picture's length
      {256, 5, "12399"},
      {0, 5, "12399"},
      {3, 3, "123"},
  };
  field->SetPicture(QStringLiteral("999"));
  field->SetEditText(QStringLiteral("123"));
  for (const MaxLengthCase& c : cases) {
    field->SetMaxLength(c.asked);
    EXPECT_EQ(field->MaxLength(), c.taken) << c.asked;
    EXPECT_EQ(field->Edited().size(), c.taken) << c.asked;
  }
  field->SetMaxLength(5);
  field->Edit(QStringLiteral("12345"));
  field->SetMaxLength(4);
  // Lowering the maximum from 5 to 4 cuts the edited "12345" at the end: "1234".
  EXPECT_EQ(field->Edited(), QStringLiteral("1234"));
}

TEST_F(PictureBaseTest, DigitsArePutAgainstThePointBeforeEveryCheck) {
  field->SetPicture(QStringLiteral("###.##"));
  field->Edit(QStringLiteral("1 2.5 "));
  // The field was never entered, yet CheckValue still realigns the digits against the point, and
  // Validate does the same for "7  .  ", giving "  7.00".
  EXPECT_EQ(field->CheckValue(false), 0);
  EXPECT_EQ(field->Edited(), QStringLiteral(" 12.50"));
  other->SetPicture(QStringLiteral("###.##"));
  other->Edit(QStringLiteral("7  .  "));
  EXPECT_TRUE(other->Validate(false));
  EXPECT_EQ(other->Edited(), QStringLiteral("  7.00"));
}
} // namespace
