#pragma once
// A small tool button with a black double chevron pointing right (Next) or left (Prev),
// for a detail window's moves. It is hot while the mouse is over it and sunken while it
// is pressed there; it acts on a release over it only, so a press that moves away
// before the release does nothing.
#include <QAbstractButton>

class TPrgNavButton : public QAbstractButton {
  Q_OBJECT
public:
  enum class Direction { Next, Prev };
  TPrgNavButton(Direction direction, QWidget* parent = nullptr);

  bool Hot() const { return underMouse(); }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  Direction direction_;
};
