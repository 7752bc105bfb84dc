#pragma once
// A row of widgets that wraps: the items stand left to right in the order given, and one
// that no longer fits the width starts the next line. Each item keeps its size hint and is
// centred in the height of its line. The layout is as narrow as its widest item, and its
// height follows the width it is given, so a narrow window shows every item.
#include <QLayout>
#include <QList>

class TFlowLayout : public QLayout {
public:
  explicit TFlowLayout(QWidget* parent);
  ~TFlowLayout() override;

  // Puts the widget at that place in the row (past the end: last).
  void InsertWidget(int index, QWidget* widget);

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

private:
  // Places the visible items in the rectangle (only measures when place is false);
  // answers the height they take.
  int Arrange(const QRect& rect, bool place) const;
  // Between items and between lines: the layout's spacing, else the style's.
  int Gap() const;

  QList<QLayoutItem*> items_;
};
