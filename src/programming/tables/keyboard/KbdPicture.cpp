/*
 * Converts between a key's stored picture blob and a QImage, trying the bitmap format first when
 * reading and always writing a bitmap.
 */
#include "programming/tables/keyboard/KbdPicture.h"

#include <QBuffer>

QImage KbdPicture::Read(const QByteArray& blob) {
  QImage picture = QImage::fromData(blob, "BMP");
  if (picture.isNull()) picture = QImage::fromData(blob);
  return picture;
}

QByteArray KbdPicture::Bitmap(const QImage& picture) {
  if (picture.isNull()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "BMP")) return {};
  return bytes;
}
