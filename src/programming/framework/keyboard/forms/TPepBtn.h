#pragma once
// One key on the keyboard editor's grid (and in the window of recently used keys): a
// panel in the key's colour with the picture stretched over it and the caption centred
// and word-wrapped in front, in the key's font or smaller where a word or the lines would
// not fit the key. Presses, drags and double clicks on the caption or the picture act on
// the button.
#include "programming/framework/KbdEditRequest.h"

#include <QFont>
#include <QFrame>

class QLabel;

class TPepBtn : public QFrame {
  Q_OBJECT
public:
  explicit TPepBtn(QWidget* parent = nullptr);

  // Shows a key: caption (and hint), colour, font at its shown size, picture.
  void SetKey(const TButtonProps& props);
  QString Caption() const;
  // The key's own font at the pad's zoom (the caption may show smaller).
  QFont KeyFont() const { return font_; }
  int KeyIndex() const { return keyIndex_; }
  int ButtonType() const { return buttonType_; }
  qint64 Colour() const { return colour_; }
  // The pad's id of the button.
  int id = 0;

  QLabel* Image;
  QLabel* Label;

Q_SIGNALS:
  void LeftPressed(TPepBtn* button, QPoint globalPos);
  void MouseMoved(TPepBtn* button, QPoint globalPos);
  void LeftReleased(TPepBtn* button, QPoint globalPos);
  void DoubleClicked(TPepBtn* button);
  void MenuAsked(TPepBtn* button, QPoint globalPos);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  void FitCaption();

  QFont font_; // the key's own font, at the pad's zoom
  int keyIndex_ = -1;
  int buttonType_ = 0;
  qint64 colour_ = 0;
};
