/*
 * Keeps every picture at the list's single size: Add scales any picture of another size, and
 * SetSize rescales all of them. Each change emits Changed, and Draw ignores indices out of range.
 */
#include "widgets/lists/TListImages.h"

#include <QPainter>

void TListImages::SetSize(QSize size) {
  // An unchanged size neither rescales nor emits Changed.
  if (size == size_) return;
  size_ = size;
  for (QPixmap& image : images_) image = image.scaled(size_);
  Q_EMIT Changed();
}

int TListImages::Add(const QPixmap& image) {
  images_.push_back(image.size() == size_ ? image : image.scaled(size_));
  Q_EMIT Changed();
  return Count() - 1;
}

void TListImages::Clear() {
  images_.clear();
  Q_EMIT Changed();
}

void TListImages::Draw(QPainter& painter, QPoint point, int index) const {
  if (index >= 0 && index < Count()) painter.drawPixmap(point, images_[std::size_t(index)]);
}
