/*
 * Tests of the list box's default looks, how its lines are painted (bands in the list colour, a
 * bar for the selection, odd/even colours, lowered, raised and plain bars), how the line height
 * follows its fonts and pictures, its OnGetImageIndex and OnDrawItem hooks, sorting, hit testing
 * and selection. Most tests build a ListForm with a 160 by 200 list of four lines, show it so
 * painting and focus behave as for a user, grab the viewport with Shot, and compare single pixels
 * with the expected colours.
 */
#include "widgets/lists/TAHListBox.h"

#include "ListsTestSupport.h"
#include "widgets/lists/TListImages.h"
#include "widgets/lists/core/TAHListItems.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
using namespace liststest;

// The list box's colours as stored numbers give them (red in the low byte), written out here.
const QColor kListGreen(0xD7, 0xE9, 0xD6); // 14084567
const QColor kOdd(0xD1, 0xD1, 0xD1);       // 13750737
const QColor kEven(0xE1, 0xE1, 0xE1);      // 14803425
const QColor kBlue(0, 0, 255), kMagenta(255, 0, 255), kPictureGreen(0, 200, 0);

// A shown window holding a 160 by 200 list of four lines in mixed case, with no line selected at
// first.
struct ListForm : Form {
  TAHListBox* list = new TAHListBox(this);
  ListForm() {
    list->setGeometry(10, 10, 160, 200);
    list->Items().SetStrings({QStringLiteral("DAILY"), QStringLiteral("Weekly"), QStringLiteral("month"),
                              QStringLiteral("audit")});
  }
  // A pixel of line index near its right edge, where no text is.
  QColor Fill(const QImage& image, int index) const {
    const QRect r = list->ItemRect(index);
    // The pixel is 4 in from the right edge at mid-height, where no text of these short lines
    // reaches.
    return image.pixelColor(r.right() - 4, r.center().y());
  }
};

TEST(AHListBox, StartsWithTheCalendarLooks) {
  TAHListBox list;
  EXPECT_EQ(list.Color(), kListGreen);
  EXPECT_EQ(list.BarColor(), kListGreen);
  EXPECT_EQ(list.BarFont().Color(), QColor(255, 0, 0));
  EXPECT_EQ(list.BarFont().Font().pointSize(), 8);
  EXPECT_EQ(list.BarFont().Font().family(), list.font().family());
  EXPECT_EQ(list.BarStyle(), TBarStyle::tbsLowered);
  EXPECT_EQ(list.Offset(), 3);
  EXPECT_EQ(list.Alignment(), TLineAlign::Left);
  EXPECT_EQ(list.ImagePos(), TImagePos::ipLeft);
  EXPECT_FALSE(list.OddEvenColors());
  EXPECT_EQ(list.OddColor(), kOdd);
  EXPECT_EQ(list.EvenColor(), kEven);
  EXPECT_EQ(list.ItemHeight(), 20);
  EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(list.ItemIndex(), -1);
}

TEST(AHListBox, LinesAreBandsOfTheListColourAndTheSelectedOneABarInTheBarColour) {
  ListForm form;
  form.list->SetBarColor(kBlue);
  form.list->SetItemIndex(1);
  form.Show();
  const QImage image = Shot(form.list->viewport());
  EXPECT_EQ(form.list->ItemRect(1).top(), 20) << "lines 20 high";
  EXPECT_EQ(form.Fill(image, 0), kListGreen);
  EXPECT_EQ(form.Fill(image, 1), kBlue);
  EXPECT_EQ(form.Fill(image, 2), kListGreen);
  // The bar font is red by default, so red pixels appear only on the selected line.
  EXPECT_TRUE(HasRed(image, form.list->ItemRect(1))) << "the selected line is written in the red bar font";
  EXPECT_FALSE(HasRed(image, form.list->ItemRect(0)));
  EXPECT_FALSE(HasRed(image, form.list->ItemRect(2)));
}

TEST(AHListBox, OddAndEvenLinesAlternateAndTheSelectedLineIsStillTheBar) {
  ListForm form;
  form.list->SetOddEvenColors(true);
  form.list->SetBarColor(kBlue);
  form.list->SetItemIndex(2);
  form.Show();
  const QImage image = Shot(form.list->viewport());
  EXPECT_EQ(form.Fill(image, 0), kEven);
  EXPECT_EQ(form.Fill(image, 1), kOdd);
  EXPECT_EQ(form.Fill(image, 2), kBlue);
  EXPECT_EQ(form.Fill(image, 3), kOdd);
}

TEST(AHListBox, ALoweredBarHasALightTopAndADarkBottomAndAColourBarNoFrame) {
  ListForm form;
  form.list->SetBarColor(kBlue);
  form.list->SetItemIndex(1);
  form.Show();
  const QRect r = form.list->ItemRect(1);
  // Converted with toRgb so they compare as RGB with the pixels of the grab.
  const QColor light = form.list->palette().color(QPalette::Light).toRgb();
  const QColor dark = form.list->palette().color(QPalette::Dark).toRgb();
  QImage image = Shot(form.list->viewport());
  // A lowered bar is light on its top and left edges and dark on its bottom and right; raised
  // swaps top and bottom.
  EXPECT_EQ(image.pixelColor(r.center().x(), r.top()).rgb(), light.rgb());
  EXPECT_EQ(image.pixelColor(r.left(), r.center().y()).rgb(), light.rgb());
  EXPECT_EQ(image.pixelColor(r.center().x(), r.bottom()).rgb(), dark.rgb());
  EXPECT_EQ(image.pixelColor(r.right(), r.center().y()).rgb(), dark.rgb());

  form.list->SetBarStyle(TBarStyle::tbsRaised);
  image = Shot(form.list->viewport());
  EXPECT_EQ(image.pixelColor(r.center().x(), r.top()).rgb(), dark.rgb());
  EXPECT_EQ(image.pixelColor(r.center().x(), r.bottom()).rgb(), light.rgb());

  form.list->SetBarStyle(TBarStyle::tbsColor);
  // Without focus there is no focus frame, so the edge pixels show the bar colour alone.
  form.list->clearFocus(); // no focus frame either
  image = Shot(form.list->viewport());
  EXPECT_EQ(image.pixelColor(r.center().x(), r.top()).rgb(), kBlue.rgb());
  EXPECT_EQ(image.pixelColor(r.right(), r.bottom()).rgb(), kBlue.rgb());
}

TEST(AHListBox, ABarFontTallerThanTheControlFontMakesEveryLineItsTextHeightPlusFive) {
  ListForm form;
  form.list->SetOddEvenColors(true);
  QFont big = form.list->BarFont().Font();
  big.setPointSize(24);
  form.list->BarFont().SetFont(big);
  // The line height is the 24-point font's height plus 5; with a 37-pixel font height, for
  // example, every line is 42 high.
  const int expected = QFontMetrics(big).height() + 5;
  form.Show();
  EXPECT_EQ(form.list->ItemHeight(), expected);
  // The bands on screen change colour every `expected` rows.
  const QImage image = Shot(form.list->viewport());
  const int x = form.list->viewport()->width() - 4;
  for (int line = 0; line < 3; ++line) {
    EXPECT_EQ(image.pixelColor(x, line * expected), line % 2 ? kOdd : kEven) << line;
    EXPECT_EQ(image.pixelColor(x, line * expected + expected - 1), line % 2 ? kOdd : kEven) << line;
  }
}

TEST(AHListBox, AControlFontChangeAdjustsTheLineHeightToo) {
  ListForm form;
  QFont big = form.list->font();
  big.setPointSize(30);
  form.list->setFont(big);
  EXPECT_EQ(form.list->ItemHeight(), QFontMetrics(big).height() + 5);
}

TEST(AHListBox, APictureGoesBesideTheTextOnlyWhereOnGetImageIndexNamesOne) {
  ListForm form;
  TListImages images(QSize(10, 10));
  QPixmap green(10, 10);
  green.fill(kPictureGreen);
  images.Add(green);
  form.list->SetImages(&images);
  form.Show();
  const QRect r0 = form.list->ItemRect(0);
  const QPoint at(r0.left() + 1 + 3 + 5, r0.top() + 1 + (r0.height() - 2) / 2); // middle of the picture
  EXPECT_NE(Shot(form.list->viewport()).pixelColor(at), kPictureGreen) << "no OnGetImageIndex: no picture";

  form.list->OnGetImageIndex = [](TAHListBox*, int line, int& idx) { idx = line == 0 ? 0 : -1; };
  form.list->viewport()->repaint();
  const QImage image = Shot(form.list->viewport());
  EXPECT_EQ(image.pixelColor(at), kPictureGreen);
  const QRect r1 = form.list->ItemRect(1);
  EXPECT_NE(image.pixelColor(r1.left() + 9, r1.center().y()), kPictureGreen);
}

TEST(AHListBox, OnDrawItemDrawsTheLinesInsteadOfTheListBox) {
  ListForm form;
  std::vector<int> drawn;
  form.list->OnDrawItem = [&](TAHListBox*, int index, QPainter& painter, const QRect& rect, QStyle::State) {
    drawn.push_back(index);
    painter.fillRect(rect, kMagenta);
  };
  form.Show();
  const QImage image = Shot(form.list->viewport());
  EXPECT_EQ(form.Fill(image, 0), kMagenta);
  EXPECT_EQ(form.Fill(image, 3), kMagenta);
  // A non-empty list proves the hook ran during painting.
  EXPECT_FALSE(drawn.empty());
}

TEST(AHListBox, ASortedListBoxKeepsItsLinesInOrderWithoutRegardToCase) {
  TAHListBox list;
  list.SetSorted(true);
  // Lines are ordered ignoring case, and lines equal apart from case keep the order they were
  // added: "AUDIT" before "Audit", "Daily" before "daily".
  for (const char* id : {"weekly", "Daily", "AUDIT", "daily", "Audit"}) list.Items().Add(QString::fromLatin1(id));
  EXPECT_EQ(list.Items().Strings(), QStringList({QStringLiteral("AUDIT"), QStringLiteral("Audit"), QStringLiteral("Daily"),
                                                 QStringLiteral("daily"), QStringLiteral("weekly")}));
  EXPECT_EQ(list.model()->data(list.model()->index(3, 0)).toString(), QStringLiteral("daily")) << "the view shows them so";
}

TEST(AHListBox, ItemAtPosNamesTheLineOrWhatIsBelowTheLast) {
  ListForm form;
  form.Show();
  EXPECT_EQ(form.list->ItemAtPos(QPoint(5, 45), true), 2);
  EXPECT_EQ(form.list->ItemAtPos(QPoint(5, 150), true), -1);
  EXPECT_EQ(form.list->ItemAtPos(QPoint(5, 150), false), 4);
}

TEST(AHListBox, AClickSelectsOneLineOrSeveralWithMultiSelect) {
  ListForm form;
  form.list->SetBarColor(kBlue);
  form.Show();
  QTest::mouseClick(form.list->viewport(), Qt::LeftButton, {}, form.list->ItemRect(2).center());
  EXPECT_EQ(form.list->ItemIndex(), 2);
  QTest::mouseClick(form.list->viewport(), Qt::LeftButton, {}, form.list->ItemRect(0).center());
  EXPECT_EQ(form.list->ItemIndex(), 0);
  EXPECT_EQ(form.list->SelCount(), 1);

  form.list->SetMultiSelect(true);
  form.list->SetSelected(3, true);
  EXPECT_EQ(form.list->SelCount(), 2);
  const QImage image = Shot(form.list->viewport());
  EXPECT_EQ(form.Fill(image, 0), kBlue);
  EXPECT_EQ(form.Fill(image, 3), kBlue);
  EXPECT_EQ(form.Fill(image, 1), kListGreen);
}
} // namespace

namespace {
TEST(AHListBox, PicturesTallerThanTheTextSetTheLineHeightUntilTheyGo) {
  TAHListBox list;
  auto* images = new TListImages(QSize(16, 40));
  list.SetImages(images);
  // Pictures 40 high are taller than the text, so lines are 40+5=45 high; resizing them to 50
  // gives 55.
  EXPECT_EQ(list.ItemHeight(), 45);
  images->SetSize(QSize(16, 50));
  EXPECT_EQ(list.ItemHeight(), 55) << "the list follows a change of its pictures";
  // Deleting the image list clears the list's reference to it, and the height falls back to the
  // taller of the two fonts' heights plus 5.
  delete images;
  EXPECT_EQ(list.Images(), nullptr);
  EXPECT_EQ(list.ItemHeight(), std::max(QFontMetrics(list.font()).height(), QFontMetrics(list.BarFont().Font()).height()) + 5);
}
} // namespace
