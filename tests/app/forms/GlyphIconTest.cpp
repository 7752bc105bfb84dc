#include "app/forms/GlyphIcon.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>

namespace {
QImage Picture(const QIcon& icon) {
  return icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The largest difference of one colour channel between two pictures of one size.
int LargestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return largest;
}
} // namespace

// The kept pictures are the style's own, each under its glyph: a picture filed under the
// wrong glyph, or a missing one, shows here. (Tests run without a desktop icon theme, so the
// style gives its built-in pictures.)
TEST(GlyphIconTest, EachKeptPictureIsTheStylesPictureOfItsGlyph) {
  const QStyle& style = *QApplication::style();
  for (QStyle::StandardPixmap glyph :
       {QStyle::SP_BrowserReload, QStyle::SP_FileDialogContentsView, QStyle::SP_FileDialogDetailedView,
        QStyle::SP_FileDialogListView, QStyle::SP_FileDialogInfoView, QStyle::SP_DialogHelpButton,
        QStyle::SP_DialogCloseButton, QStyle::SP_DialogSaveButton, QStyle::SP_DirIcon, QStyle::SP_FileIcon,
        QStyle::SP_MessageBoxQuestion, QStyle::SP_ArrowDown, QStyle::SP_ArrowUp}) {
    SCOPED_TRACE(int(glyph));
    const QIcon kept = GlyphIcon(style, glyph);
    ASSERT_FALSE(kept.isNull());
    EXPECT_TRUE(kept.availableSizes().contains(QSize(32, 32)));
    const QImage ours = Picture(kept);
    const QImage theirs = Picture(style.standardIcon(glyph));
    ASSERT_EQ(ours.size(), theirs.size());
    // Stored unpremultiplied: a half-transparent pixel may come back one step off.
    EXPECT_LE(LargestDifference(ours, theirs), 2);
  }
}

TEST(GlyphIconTest, AGlyphWithoutAKeptPictureIsTheStyles) {
  const QStyle& style = *QApplication::style();
  const QIcon icon = GlyphIcon(style, QStyle::SP_TrashIcon);
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(LargestDifference(Picture(icon), Picture(style.standardIcon(QStyle::SP_TrashIcon))), 0);
}
