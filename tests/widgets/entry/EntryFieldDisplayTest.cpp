// How an entry field shows itself: its height from its font, its border, control characters
// in their colour, right alignment, scrolling; and what comes in from outside: text, the
// modified state, the epoch, the clipboard's control characters, a check that reports.
#include "EntryFieldFixture.h"
#include "PictureFieldDouble.h"
#include "widgets/TWdgCaretPair.h"

#include <QClipboard>
#include <QStyle>

namespace entryfieldtest {
namespace {
// Adds a five-position picture field placed by hand, so its width stays 200. Its height follows
// its own sizing, and the pixel tests grab this field as an image.
class EntryFieldDisplay : public EntryFieldTest {
protected:
  void SetUp() override {
    EntryFieldTest::SetUp();
    picture = new PictureField(&dialog);  // outside the layout: its size is its own
    picture->SetPicture(QString(5, u'X'));
    picture->setGeometry(10, 200, 200, picture->height());
    picture->show();
  }

  // The leftmost and rightmost columns holding a pixel of the colour test, inside the border.
  template <class Test> static std::pair<int, int> InkColumns(const QImage& image, Test test) {
    // left starts past the last column and right at -1, so an image with no matching pixel gives
    // left > right, which the tests read as none.
    int left = image.width(), right = -1;
    // Three pixels at each edge are skipped so the border is not counted.
    for (int y = 3; y < image.height() - 3; ++y)
      for (int x = 3; x < image.width() - 3; ++x)
        if (test(image.pixelColor(x, y))) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    return {left, right};
  }
  // Any pixel whose grey level is below half counts as glyph ink on a light base.
  static bool Dark(const QColor& c) { return qGray(c.rgb()) < 128; }

  PictureField* picture = nullptr;
};

// While AutoSize is on, the height is the font's line height plus 8, for the base font and a
// doubled one. A hand resize turns AutoSize off and keeps 60 through a font change; turning
// AutoSize on recomputes the height.
TEST_F(EntryFieldDisplay, TheHeightFollowsTheFontUntilItIsSetByHand) {
  EXPECT_TRUE(picture->AutoSize());
  EXPECT_EQ(picture->height(), picture->fontMetrics().height() + 8);
  QFont big = picture->font();
  big.setPointSize(big.pointSize() * 2);
  picture->setFont(big);
  EXPECT_EQ(picture->height(), QFontMetrics(big).height() + 8);
  EXPECT_GT(picture->height(), 30);

  picture->resize(picture->width(), 60);
  EXPECT_FALSE(picture->AutoSize());
  picture->setFont(dialog.font());
  EXPECT_EQ(picture->height(), 60);
  picture->SetAutoSize(true);
  EXPECT_EQ(picture->height(), picture->fontMetrics().height() + 8);
}

// With no border, the edge pixel is the base colour and ink starts within 3 pixels of it. A single
// border moves the ink right by exactly the style's default frame width.
TEST_F(EntryFieldDisplay, WithoutABorderTheTextStartsAtTheMarginFromTheEdge) {
  picture->SetEditText(QStringLiteral("WWW"));
  const QColor back = picture->palette().color(QPalette::Base);
  picture->SetBorderStyle(TWdgBorderStyle::None);
  QImage plain = picture->grab().toImage();
  EXPECT_EQ(plain.pixelColor(0, plain.height() / 2), back);
  EXPECT_EQ(picture->TextTop(), TopTextMargin(QFontMetrics(QApplication::font()).height(),
                                              picture->fontMetrics().height(), TWdgBorderStyle::None,
                                              picture->height(), true));
  int borderless = plain.width();
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x)
      if (Dark(plain.pixelColor(x, y))) borderless = std::min(borderless, x);
  EXPECT_LE(borderless, 3);  // TextMargin - 1, and the glyph's own bearing

  picture->SetBorderStyle(TWdgBorderStyle::Single);
  const QImage framed = picture->grab().toImage();
  EXPECT_NE(framed.pixelColor(0, framed.height() / 2), back);
  EXPECT_EQ(InkColumns(framed, Dark).first - borderless,
            picture->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, picture));
}

// text() reads "WAW", so the control character \x01 is shown as the letter A in ControlCharColor,
// red by default. The red columns lie strictly inside the dark ones, and after switching to blue
// no red pixel is left.
TEST_F(EntryFieldDisplay, ControlCharactersShowAsLettersInTheirOwnColour) {
  const auto red = [](const QColor& c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; };
  const auto blue = [](const QColor& c) { return c.blue() > 200 && c.red() < 90 && c.green() < 90; };
  picture->Edit(QStringLiteral("W\x01W  "));
  EXPECT_EQ(picture->text(), QStringLiteral("WAW  "));
  EXPECT_EQ(picture->ControlCharColor(), QColor(Qt::red));
  const QImage shot = picture->grab().toImage();
  const auto [redLeft, redRight] = InkColumns(shot, red);
  ASSERT_LE(redLeft, redRight) << "no control character in red";
  const auto [inkLeft, inkRight] = InkColumns(shot, Dark);
  EXPECT_GT(redLeft, inkLeft);    // the middle letter only
  EXPECT_LT(redRight, inkRight);
  picture->SetControlCharColor(Qt::blue);
  const QImage recoloured = picture->grab().toImage();
  EXPECT_LE(InkColumns(recoloured, blue).first, InkColumns(recoloured, blue).second);
  EXPECT_GT(InkColumns(recoloured, red).first, InkColumns(recoloured, red).second);  // none left
}

// Right alignment holds only while the text fits. "ab" moves from the left quarter into the right
// half, but 60 W's overflow, so RightAlignedNow turns false and the ink starts near the left edge.
TEST_F(EntryFieldDisplay, RightAlignedTextIsFlushRightOnlyWhileItFits) {
  picture->SetEditText(QStringLiteral("ab"));
  EXPECT_LT(InkColumns(picture->grab().toImage(), Dark).first, picture->width() / 4);
  picture->SetOptions(picture->Options() | efoRightAlign);
  EXPECT_TRUE(picture->RightAlignedNow());
  EXPECT_TRUE(picture->alignment() & Qt::AlignRight);
  EXPECT_GT(InkColumns(picture->grab().toImage(), Dark).first, picture->width() / 2);

  picture->SetPicture(QString(60, u'X'));
  picture->SetEditText(QString(60, u'W'));
  EXPECT_FALSE(picture->RightAlignedNow());
  EXPECT_LT(InkColumns(picture->grab().toImage(), Dark).first, 6);
}

// Tab focus puts the caret at the end, which scrolls the first visible character past 0; moving
// the caret to 0 scrolls back.
TEST_F(EntryFieldDisplay, ALongTextScrollsToKeepTheCaretInView) {
  picture->SetPicture(QString(40, u'X'));
  picture->SetEditText(QString(40, u'W'));
  picture->setFocus(Qt::TabFocusReason);
  Settle();
  ASSERT_EQ(QApplication::focusWidget(), picture);
  EXPECT_EQ(picture->cursorPosition(), 40);  // efoCaretToEnd
  EXPECT_GT(picture->FirstVisible(), 0);
  picture->SetCaretPosition(0);
  EXPECT_EQ(picture->FirstVisible(), 0);
}

// setText filters its input like a paste, so "12a3" keeps only "123". Text with no acceptable
// character leaves the old value.
TEST_F(EntryFieldDisplay, TextFromOutsideGoesInAsThoughPasted) {
  dialog.from->setText(QStringLiteral("12a3"));
  EXPECT_EQ(dialog.from->text(), QStringLiteral("123"));
  EXPECT_EQ(dialog.from->GetIntValue(), 123);
  dialog.from->setText(QStringLiteral("abc"));  // nothing of it fits
  EXPECT_EQ(dialog.from->text(), QStringLiteral("123"));
  EXPECT_EQ(dialog.from->GetIntValue(), 123);
}

// Modified follows SetModified both ways, but EverModified stays true after SetModified(false)
// until SetIntValue(5) writes a value.
TEST_F(EntryFieldDisplay, TheModifiedStateCanBeSetAndCleared) {
  EXPECT_FALSE(dialog.from->Modified());
  dialog.from->SetModified(true);
  EXPECT_TRUE(dialog.from->Modified());
  EXPECT_TRUE(dialog.from->EverModified());
  dialog.from->SetModified(false);
  EXPECT_FALSE(dialog.from->Modified());
  EXPECT_TRUE(dialog.from->EverModified());  // only writing a value clears that
  dialog.from->SetIntValue(5);
  EXPECT_FALSE(dialog.from->EverModified());
}

// The clipboard gets the value with its raw \x01, not the A the field shows.
TEST_F(EntryFieldDisplay, CopyingKeepsTheControlCharactersOfTheText) {
  picture->Edit(QStringLiteral("W\x01W  "));
  picture->setFocus(Qt::TabFocusReason);
  Settle();
  picture->selectAll();
  picture->CopyToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("W\x01W  "));
}

// A reporting check of 200 against the range 0..100 shows the range box without moving the focus
// or setting ErrorPending. When an error is already pending, a second box appears and the flag
// stays set, while a check that does not report adds no box.
TEST_F(EntryFieldDisplay, AReportingCheckLeavesThePendingErrorAsItWas) {
  dialog.from->SetRange(0, 100);
  dialog.from->SetIntValue(200);
  ASSERT_FALSE(dialog.controller->ErrorPending());
  EXPECT_EQ(dialog.from->CheckValue(true), 256);
  EXPECT_FALSE(dialog.controller->ErrorPending());
  Settle();
  EXPECT_EQ(BoxTexts(), std::vector<QString>{QStringLiteral("Value is not within required range")});
  EXPECT_EQ(QApplication::focusWidget(), dialog.cancelButton);  // no refocus

  dialog.controller->SetErrorPending(true);
  EXPECT_EQ(dialog.from->CheckValue(true), 256);
  Settle();
  EXPECT_TRUE(dialog.controller->ErrorPending());
  EXPECT_EQ(sink.boxes.size(), 2u);
  EXPECT_EQ(dialog.from->CheckValue(false), 256);
  Settle();
  EXPECT_EQ(sink.boxes.size(), 2u);
}

// The controller's 2000 applies until an OnGetEpoch handler gives 1950. With the handler cleared,
// the field's own 1900 wins.
TEST_F(EntryFieldDisplay, TheFieldsOwnEpochComesFirstThenItsHandlerThenTheController) {
  dialog.controller->SetEpoch(2000);
  EXPECT_EQ(picture->Epoch(), 2000);
  picture->OnGetEpoch = [](QObject*, int& epoch) { epoch = 1950; };
  EXPECT_EQ(picture->Epoch(), 1950);
  picture->OnGetEpoch = nullptr;
  picture->SetEpoch(1900);
  EXPECT_EQ(picture->OwnEpoch(), 1900);
  EXPECT_EQ(picture->Epoch(), 1900);

  // A date range's two-digit year is placed by it.
  picture->UseSubtype(TWdgDataSubtype::Date);
  picture->SetPicture(RegionalSettings().DateMask(true));
  // A two-digit year falls in the hundred years starting at the epoch: 49 becomes 1949 with 1900,
  // and 2049 with 1950.
  picture->SetRangeHiText(QStringLiteral("12/31/0049"));
  EXPECT_EQ(picture->RangeHiText(), QStringLiteral("12/31/1949"));
  picture->SetEpoch(1950);
  picture->SetRangeHiText(QStringLiteral("12/31/0049"));
  EXPECT_EQ(picture->RangeHiText(), QStringLiteral("12/31/2049"));
}

// A freed field gives back its hold on its carets; a caret shared with others lives on.
TEST(EntryFieldCarets, AFreedFieldReleasesItsCarets) {
  // The test holds its own reference so the caret outlives the field and its count can be read
  // after the block.
  auto* shared = new TWdgCaret;
  shared->AddReference();  // the test's own hold
  TWdgCaret* insert = nullptr;
  {
    TWdgNumericField field;
    field.Carets().SetOverwriteCaret(shared);
    insert = field.Carets().InsertCaret();
    insert->AddReference();
    EXPECT_EQ(shared->References(), 2);
    EXPECT_EQ(insert->References(), 3);  // the pair's slot and the caret in use
  }
  // Destroying the field gave back its holds, so each caret keeps only the test's reference, which
  // is released next.
  EXPECT_EQ(shared->References(), 1);
  EXPECT_EQ(insert->References(), 1);
  shared->Release();
  insert->Release();
}
} // namespace
} // namespace entryfieldtest
