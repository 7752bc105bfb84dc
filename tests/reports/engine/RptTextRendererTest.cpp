/*
 * Checks how RptTextRenderer turns laid-out page items into plain text lines. Each item's
 * millimetre rectangle maps to a character grid with 10 mm margins and 2.54 mm cells, lines sort
 * by their top, items whose tops lie within a pixel share one line, and a later item overwrites an
 * earlier one. Render joins the pages and ends each with a form feed. The last test checks the
 * Letter and custom page sizes.
 */
#include "reports/engine/RptTextRenderer.h"

#include <gtest/gtest.h>

namespace {
// Every item is 5 mm tall; the tests vary only position, width, text and alignment.
RptItem Text(double xMm, double yMm, double widthMm, const QString& text,
             RptAlign align = RptAlign::Left) {
  RptItem item;
  item.rectMm = QRectF(xMm, yMm, widthMm, 5);
  item.text = text;
  item.align = align;
  return item;
}

// Margins of 10 mm; cells of 2.54 mm, so x = 10 + 2.54 * n is column n.
double Col(int n) { return 10 + 2.54 * n; }
} // namespace

TEST(RptTextRendererTest, PlacesTextsByAlignmentInsideTheirCells) {
  struct Case {
    const char* name;
    RptItem item;
    const char* line;
  };
  // Right alignment in six cells pads 6 - 2 = 4 spaces, and centring pads 2. Right-aligned abcd in
  // two cells at column 0 would start at column -2, so the two characters left of the margin are
  // cut.
  const Case cases[] = {
      {"left at column 0", Text(Col(0), 20, 2.54 * 6, "ab"), "ab"},
      {"left at column 3", Text(Col(3), 20, 2.54 * 6, "ab"), "   ab"},
      {"right in six cells", Text(Col(0), 20, 2.54 * 6, "ab", RptAlign::Right), "    ab"},
      {"centre in six cells", Text(Col(0), 20, 2.54 * 6, "ab", RptAlign::Center), "  ab"},
      {"too long, left: runs on", Text(Col(0), 20, 2.54 * 2, "abcd"), "abcd"},
      {"too long, right: runs left", Text(Col(2), 20, 2.54 * 2, "abcd", RptAlign::Right), "abcd"},
      {"right past the margin keeps the tail", Text(Col(0), 20, 2.54 * 2, "abcd", RptAlign::Right),
       "cd"},
  };
  for (const Case& c : cases) {
    RptPage page;
    page.items << c.item;
    EXPECT_EQ(RptTextRenderer::PageLines(page, RptPageSetup::LetterPortrait()),
              QStringList{QString::fromLatin1(c.line)})
        << c.name;
  }
}

TEST(RptTextRendererTest, OrdersLinesByTopAndMergesItemsOnOneTop) {
  RptPage page;
  // Tops of 20 and 20.02 mm share a line, so right at column 10 follows left after six spaces.
  page.items << Text(Col(0), 40, 25, "third") << Text(Col(10), 20, 25, "right")
             << Text(Col(0), 20.02, 25, "left") << Text(Col(0), 30, 25, "second");
  RptItem frame;  // frames and rules draw nothing
  frame.rectMm = QRectF(Col(0), 25, 50, 0);
  frame.frame = RptFrameTop;
  page.items << frame;
  EXPECT_EQ(RptTextRenderer::PageLines(page, RptPageSetup::LetterPortrait()),
            (QStringList{"left      right", "second", "third"}));
}

// A caption drawn a pixel below its figures (as forms place them) reads on their line; two
// pixels apart are two lines.
TEST(RptTextRendererTest, TopsAPixelApartShareALine) {
  RptPage page;
  // Tops of 4 and 5 px merge into one line, while 29 and 31 px stay two lines, so $1.00 prints
  // alone at column 14.
  page.items << Text(Col(14), RptPxToMm(4), 25, "$2.00") << Text(Col(0), RptPxToMm(5), 25, "Item / Sales")
             << Text(Col(0), RptPxToMm(29), 25, "Coupon") << Text(Col(14), RptPxToMm(31), 25, "$1.00");
  EXPECT_EQ(RptTextRenderer::PageLines(page, RptPageSetup::LetterPortrait()),
            (QStringList{"Item / Sales  $2.00", "Coupon", "              $1.00"}));
}

TEST(RptTextRendererTest, LaterItemWinsAnOverlap) {
  RptPage page;
  page.items << Text(Col(0), 20, 25, "aaaaaa") << Text(Col(2), 20, 25, "XY");
  EXPECT_EQ(RptTextRenderer::PageLines(page, RptPageSetup::LetterPortrait()),
            QStringList{"aaXYaa"});
}

TEST(RptTextRendererTest, RenderEndsEveryPageWithAFormFeed) {
  RptPageModel model;
  model.pages.resize(2);
  model.pages[0].items << Text(Col(0), 20, 25, "one");
  model.pages[1].items << Text(Col(1), 20, 25, "two");
  // Each page ends with a newline, a form feed and a newline, and page two's item at column 1
  // keeps its leading space.
  EXPECT_EQ(RptTextRenderer::Render(model), QString("one\n\f\n two\n\f\n"));
}

TEST(RptPageModelTest, PageSizesAndPrintableArea) {
  EXPECT_EQ(RptPageSetup::LetterPortrait().sizeMm, QSizeF(215.9, 279.4));
  EXPECT_EQ(RptPageSetup::LetterLandscape().sizeMm, QSizeF(279.4, 215.9));
  EXPECT_TRUE(RptPageSetup::LetterLandscape().Landscape());
  RptPageSetup roll = RptPageSetup::Custom(97.9, 6350);
  roll.WithMargins(3.81, 10, 10, 10);
  // The margins leave 97.9 - 3.81 - 10 = 84.09 mm across and 6350 - 20 = 6330 mm down.
  EXPECT_EQ(roll.PrintableMm(), QRectF(3.81, 10, 97.9 - 13.81, 6330));
  // At 96 pixels to the inch, 96 px is 25.4 mm.
  EXPECT_DOUBLE_EQ(RptPxToMm(96), 25.4);
}
