#pragma once
// The grid under the keys: white cells of the pad's size between grid lines, and the
// outline of the cell a dragged key would drop on.
#include <QRect>
#include <QWidget>

class KbdPad;

class TKbdGrid : public QWidget {
  Q_OBJECT
public:
  TKbdGrid(const KbdPad& pad, QWidget* parent);
  // Follows the pad's size (after a zoom).
  void Rebuild();
  // The rectangle a dragged key would take; empty for none.
  void ShowTarget(const QRect& target);

Q_SIGNALS:
  void CellPressed(QPoint cell, Qt::MouseButton button, QPoint globalPos);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  const KbdPad& pad_;
  QRect target_;
};
