#include "app/forms/GlyphIcon.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

namespace {
struct GlyphPicture {
  QStyle::StandardPixmap glyph;
  const char* stem; // :/glyphs/<stem>-32.png, and -64.png when `large`
  bool large;
};

constexpr GlyphPicture kGlyphPictures[] = {
    {QStyle::SP_BrowserReload, "refresh", false},
    {QStyle::SP_FileDialogContentsView, "contents", true},
    {QStyle::SP_FileDialogDetailedView, "detailed", true},
    {QStyle::SP_FileDialogListView, "list", true},
    {QStyle::SP_FileDialogInfoView, "info", true},
    {QStyle::SP_DialogHelpButton, "help", true},
    {QStyle::SP_DialogCloseButton, "close", true},
    {QStyle::SP_DialogSaveButton, "save", true},
    {QStyle::SP_DirIcon, "folder", true},
    {QStyle::SP_FileIcon, "file", true},
    {QStyle::SP_MessageBoxQuestion, "question", false},
    {QStyle::SP_ArrowDown, "arrow-down", true},
    {QStyle::SP_ArrowUp, "arrow-up", true},
};

// Read as what it is: guessing the format would ask every image-format plugin.
QPixmap ReadGlyphPicture(const char* stem, int size) {
  QImageReader reader(QStringLiteral(":/glyphs/%1-%2.png").arg(QLatin1String(stem)).arg(size), "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}
} // namespace

QIcon GlyphIcon(const QStyle& style, QStyle::StandardPixmap glyph) {
  for (const GlyphPicture& picture : kGlyphPictures) {
    if (picture.glyph != glyph) continue;
    QIcon icon;
    icon.addPixmap(ReadGlyphPicture(picture.stem, 32)); // a picture not read is not added
    // The larger picture only where a screen shows two pixels a point: decoding costs.
    if (picture.large && qApp->devicePixelRatio() > 1) icon.addPixmap(ReadGlyphPicture(picture.stem, 64));
    if (!icon.isNull()) return icon;
    break;
  }
  return style.standardIcon(glyph);
}
