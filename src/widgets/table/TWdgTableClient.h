#pragma once
// The table's client area: the widget its cells are painted in and its mouse is read from.
// It hands both to the table; the keyboard focus stays with the table itself.
#include <QWidget>

class TWdgTable;

class TWdgTableClient : public QWidget {
  Q_OBJECT
public:
  explicit TWdgTableClient(TWdgTable& table);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  TWdgTable& table_;
};
