/*
 * Draws a key as a raised panel whose palette carries the key's colours, with a picture label and
 * a caption label both covering the contents rect. SetKey stores the key's index, type, colour and
 * font, then fits the caption to the key; resizeEvent fits it again at the new size. The mouse
 * handlers turn presses, left drags, releases and double clicks into signals that carry the
 * button, for whoever connects to them to act on.
 */
#include "programming/framework/keyboard/forms/TPepBtn.h"

#include "programming/framework/keyboard/forms/KbdFont.h"
#include "widgets/ColorValue.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

TPepBtn::TPepBtn(QWidget* parent) : QFrame(parent), Image(new QLabel(this)), Label(new QLabel(this)) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setContentsMargins(1, 1, 1, 1); // the border inside the bevel
  setAutoFillBackground(true);
  // The key takes focus only when clicked, never by Tab.
  setFocusPolicy(Qt::ClickFocus);
  Image->setObjectName(QStringLiteral("Image"));
  Image->setScaledContents(true);
  Label->setObjectName(QStringLiteral("Label"));
  Label->setAlignment(Qt::AlignCenter);
  Label->setWordWrap(true);
  Label->setTextFormat(Qt::PlainText);
  // The caption and the picture let every press through to the button.
  Image->setAttribute(Qt::WA_TransparentForMouseEvents);
  Label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TPepBtn::SetKey(const TButtonProps& props) {
  keyIndex_ = props.keyIndex;
  buttonType_ = props.buttonType;
  colour_ = props.colour;
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ColorValue::ToColor(props.colour));
  palette.setColor(QPalette::WindowText, ColorValue::ToColor(props.font.colour));
  setPalette(palette);
  // The label gets the same palette, so the caption draws in the font's colour over the key's
  // colour.
  Label->setPalette(palette);
  font_ = KbdFont::ToQFont(props.font);
  Label->setText(props.title);
  FitCaption();
  setToolTip(props.title);
  // A null image hides the picture label, leaving only the panel colour behind the caption.
  const bool picture = !props.picture.isNull();
  Image->setPixmap(picture ? QPixmap::fromImage(props.picture) : QPixmap());
  Image->setVisible(picture);
}

QString TPepBtn::Caption() const { return Label->text(); }

void TPepBtn::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // The labels share one rect; the caption, created after the picture, stacks in front of it.
  Image->setGeometry(contentsRect());
  Label->setGeometry(contentsRect());
  FitCaption();
}

void TPepBtn::FitCaption() {
  // A pixel to spare: the label's own line breaking measures a little differently.
  const QSize room = contentsRect().size() - QSize(1, 1);
  // An empty room, as for a button not yet laid out, keeps the full font instead of fitting into
  // no space.
  Label->setFont(room.isEmpty() ? font_ : KbdFont::FittingCaption(font_, Label->text(), room));
}

void TPepBtn::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Q_EMIT LeftPressed(this, event->globalPosition().toPoint());
  else if (event->button() == Qt::RightButton) Q_EMIT MenuAsked(this, event->globalPosition().toPoint());
  // Every press is accepted, so it does not propagate to the grid behind the key.
  event->accept();
}

void TPepBtn::mouseMoveEvent(QMouseEvent* event) {
  // Only moves with the left button held are reported, as drags.
  if (event->buttons() & Qt::LeftButton) Q_EMIT MouseMoved(this, event->globalPosition().toPoint());
  event->accept();
}

void TPepBtn::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Q_EMIT LeftReleased(this, event->globalPosition().toPoint());
  event->accept();
}

void TPepBtn::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Q_EMIT DoubleClicked(this);
  event->accept();
}
