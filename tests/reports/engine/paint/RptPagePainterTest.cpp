/*
 * Renders report pages to images with RptPagePainter and checks them by counting dark pixels
 * inside millimetre rectangles converted to pixels. Each test builds an RptPageModel with the
 * PaintTest helpers and paints it with PageImage, or with DrawPage into an image of its own. It
 * then compares the ink inside item rectangles with the ink on the whole image, so a stroke
 * anywhere outside the items fails the test.
 */
#include "PaintTestSupport.h"

#include "reports/engine/RptPagePainter.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {
// The resolution most tests render at; at 96 dpi a letter page of 8.5 x 11 inches is 816 x 1056
// pixels.
constexpr double kDpi = 96;

// Scales by kDpi / 25.4, about 3.78 pixels per millimetre. toAlignedRect widens to whole pixels so
// partly covered edge pixels count: a left edge at 20 mm, 75.6 px, starts at pixel 75.
QRect Pixels(const QRectF& mm) {
  const double k = kDpi / 25.4;
  return QRectF(mm.left() * k, mm.top() * k, mm.width() * k, mm.height() * k).toAlignedRect();
}

// A pixel is dark when its gray level is below 128. The area is clipped to the image first, so a
// rectangle reaching past an edge reads no pixel outside it, and an area wholly outside gives 0.
int DarkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++dark;
  return dark;
}
} // namespace

TEST(PagePainter, EachPageShowsItsTextsWhereTheyAreAndNothingElse) {
  const RptPageModel model = PaintTest::Pages(RptPageSetup::LetterPortrait(), 3);
  for (int i = 0; i < model.PageCount(); ++i) {
    const QImage image = RptPagePainter::PageImage(model, i, kDpi);
    ASSERT_EQ(image.size(), QSize(816, 1056));  // 8.5 x 11 inches
    int inItems = 0;
    for (const RptItem& item : model.pages[i].items) {
      const int dark = DarkPixels(image, Pixels(item.rectMm));
      EXPECT_GT(dark, 20) << "page " << i + 1 << ": " << item.text.toStdString();
      inItems += dark;
    }
    // A pixel lying in two item rectangles would be counted twice in inItems, so this equality
    // also needs the items of a page not to overlap.
    EXPECT_EQ(DarkPixels(image, image.rect()), inItems) << "ink outside the items on page " << i + 1;
  }
}

// A text too wide for its rectangle is drawn smaller and stays inside it (the PDF tests show
// that it is whole); the preview and the printer draw the same way.
TEST(PagePainter, ATextTooWideForItsRectangleStaysInsideIt) {
  RptPageModel model = PaintTest::Pages(RptPageSetup::LetterPortrait(), 0);
  RptPage page;
  const QRectF rect(20, 20, 15, 5);
  page.items << PaintTest::Text(rect, QStringLiteral("A caption far too long for its box"), RptAlign::Left);
  const QRectF right(120, 20, 15, 5);
  page.items << PaintTest::Text(right, QStringLiteral("-9,999,999,999.00"), RptAlign::Right);
  model.pages << page;
  // At 300 dpi a 15 x 5 mm rectangle is about 177 x 59 pixels, enough to see a shrunken text
  // inside it.
  constexpr double dpi = 300;
  const QImage image = RptPagePainter::PageImage(model, 0, dpi);
  // Same conversion as Pixels but at this test's dpi; being constexpr, dpi needs no capture.
  const auto pixels = [](const QRectF& mm) {
    const double k = dpi / 25.4;
    return QRectF(mm.left() * k, mm.top() * k, mm.width() * k, mm.height() * k).toAlignedRect();
  };

  EXPECT_GT(DarkPixels(image, pixels(rect)), 20);
  EXPECT_GT(DarkPixels(image, pixels(right)), 20);
  // All the ink must lie in the two rectangles, each let out 12 pixels (about 1 mm) downward only;
  // nothing may spill to either side.
  EXPECT_EQ(DarkPixels(image, image.rect()),
            DarkPixels(image, pixels(rect).adjusted(0, 0, 0, 12)) + DarkPixels(image, pixels(right).adjusted(0, 0, 0, 12)));
}

TEST(PagePainter, FramesAndRulesAreDrawnOnTheirSidesOnly) {
  RptPageModel model = PaintTest::Pages(RptPageSetup::LetterPortrait(), 0);
  RptPage page;
  RptItem box;
  box.rectMm = QRectF(20, 20, 100, 30);
  box.frame = RptFrameTop | RptFrameLeft;
  RptItem rule;  // a horizontal rule: no height, its top side
  // Zero height, so Pixels gives a rectangle only as tall as rounding makes it.
  rule.rectMm = QRectF(20, 80, 100, 0);
  rule.frame = RptFrameTop;
  page.items << box << rule;
  model.pages << page;
  const QImage image = RptPagePainter::PageImage(model, 0, kDpi);
  const QRect b = Pixels(box.rectMm);

  // Each probe is a band 3 or 5 pixels across straddling one side, inset 10 pixels from the
  // corners so the stroke of the neighbouring side is not counted.
  EXPECT_GT(DarkPixels(image, QRect(b.left() + 10, b.top() - 1, b.width() - 20, 3)), b.width() / 2);  // top
  EXPECT_GT(DarkPixels(image, QRect(b.left() - 1, b.top() + 10, 3, b.height() - 20)), b.height() / 2);  // left
  EXPECT_EQ(DarkPixels(image, QRect(b.right() - 2, b.top() + 10, 5, b.height() - 20)), 0);  // no right
  EXPECT_EQ(DarkPixels(image, QRect(b.left() + 10, b.bottom() - 2, b.width() - 20, 5)), 0);  // no bottom
  const QRect r = Pixels(rule.rectMm);
  EXPECT_GT(DarkPixels(image, QRect(r.left(), r.top() - 1, r.width(), 3)), r.width() / 2);
}

TEST(PagePainter, BoldAndLargerFontsPutMoreInkOnTheSameText) {
  RptPageModel model = PaintTest::Pages(RptPageSetup::LetterPortrait(), 0);
  RptPage page;
  RptFont plain, bold, large;
  bold.bold = true;
  large.pointSize = 18;
  const QString text = QStringLiteral("Totals");
  page.items << PaintTest::Text(QRectF(20, 20, 80, 10), text, RptAlign::Left, plain)
             << PaintTest::Text(QRectF(20, 40, 80, 10), text, RptAlign::Left, bold)
             << PaintTest::Text(QRectF(20, 60, 80, 10), text, RptAlign::Left, large);
  model.pages << page;
  const QImage image = RptPagePainter::PageImage(model, 0, kDpi);
  const int plainInk = DarkPixels(image, Pixels(page.items[0].rectMm));
  // Integer arithmetic: with 40 plain pixels, bold needs more than 50 and the 18-point text more
  // than 80.
  EXPECT_GT(DarkPixels(image, Pixels(page.items[1].rectMm)), plainInk * 5 / 4);
  EXPECT_GT(DarkPixels(image, Pixels(page.items[2].rectMm)), plainInk * 2);
}

TEST(PagePainter, DrawingOnlyAnExposedStripGivesThePixelsOfTheWholePageThere) {
  // A long roll page scrolled in a preview paints a strip at a time.
  const RptPageModel model = PaintTest::Pages(RptPageSetup::Custom(101.6, 300).WithMargins(3.81, 10, 10, 10), 1);
  RptPageModel lines = model;
  for (int i = 0; i < 50; ++i)
    lines.pages[0].items << PaintTest::Text(QRectF(3.81, 20 + i * 5, 80, 5), QStringLiteral("Line %1").arg(i));
  const QImage whole = RptPagePainter::PageImage(lines, 0, kDpi);
  // Rows 400 to 549 at 96 dpi span about 106 to 145 mm down the page, through the middle of the
  // fifty lines.
  const QRect strip(0, 400, whole.width(), 150);

  // Size, resolution, white fill and render hints match the ones PageImage gives, so identical
  // pixels can be expected in the strip.
  QImage part(whole.size(), QImage::Format_RGB32);
  part.setDotsPerMeterX(whole.dotsPerMeterX());
  part.setDotsPerMeterY(whole.dotsPerMeterY());
  part.fill(Qt::white);
  QPainter painter(&part);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setClipRect(strip);
  RptPagePainter::DrawPage(painter, lines.pages[0], 1.0, QRectF(strip));
  painter.end();

  EXPECT_GT(DarkPixels(part, strip), 100);
  // The strip must match the whole-page render pixel for pixel, and the next check allows no ink
  // outside it.
  EXPECT_TRUE(part.copy(strip) == whole.copy(strip));
  EXPECT_EQ(DarkPixels(part, part.rect()), DarkPixels(part, strip));
}
