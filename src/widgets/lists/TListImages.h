#pragma once
// A list of small pictures of one size that list box lines show by index. Changes are
// announced, so the list boxes that use the pictures adjust their line height.
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <vector>

class QPainter;

class TListImages : public QObject {
  Q_OBJECT
public:
  explicit TListImages(QSize size, QObject* parent = nullptr) : QObject(parent), size_(size) {}

  QSize Size() const { return size_; }
  int Width() const { return size_.width(); }
  int Height() const { return size_.height(); }
  // A different size scales the pictures there are.
  void SetSize(QSize size);
  int Count() const { return int(images_.size()); }
  // Adds a picture, scaled to the list's size, and gives its index.
  int Add(const QPixmap& image);
  void Clear();
  // Draws picture index with its top-left at point; nothing for an index out of range.
  void Draw(QPainter& painter, QPoint point, int index) const;

Q_SIGNALS:
  void Changed();

private:
  QSize size_;
  std::vector<QPixmap> images_;
};
