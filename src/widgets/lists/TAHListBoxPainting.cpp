// How the owner-drawn list box draws one line.
#include "widgets/lists/TAHListBox.h"

#include "widgets/lists/TListImages.h"
#include "widgets/lists/core/TAHListItems.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {
// Draws a one-pixel frame on the rectangle's own edge pixels: the top and left edges in topLeft,
// then the bottom and right edges in bottomRight, so the bottom-right colour wins at the two
// shared corners.
void Frame(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  const int right = r.left() + r.width() - 1, bottom = r.top() + r.height() - 1;
  painter.setPen(topLeft);
  painter.drawLine(r.left(), r.top(), right, r.top());
  painter.drawLine(r.left(), r.top(), r.left(), bottom);
  painter.setPen(bottomRight);
  painter.drawLine(r.left(), bottom, right, bottom);
  painter.drawLine(right, r.top(), right, bottom);
}

Qt::Alignment Horizontal(TLineAlign alignment) {
  switch (alignment) {
  case TLineAlign::Right: return Qt::AlignRight;
  case TLineAlign::Center: return Qt::AlignHCenter;
  case TLineAlign::Left: break;
  }
  return Qt::AlignLeft;
}
} // namespace

// OnDrawItem, when set, replaces all of the drawing below, including the background fill, so the
// handler must paint the whole rectangle itself.
void TAHListBox::DrawLine(QPainter& painter, const QRect& rect, int index, QStyle::State state) const {
  if (OnDrawItem) {
    OnDrawItem(const_cast<TAHListBox*>(this), index, painter, rect, state);
    return;
  }
  const bool selected = state & QStyle::State_Selected, focused = state & QStyle::State_HasFocus;
  // The index stays -1, meaning no picture, unless pictures are set and OnGetImageIndex names one.
  int idx = -1;
  if (images_ && OnGetImageIndex) OnGetImageIndex(const_cast<TAHListBox*>(this), index, idx);

  // The font and pen changes below are undone at the end, so they do not carry over to the next
  // line painted.
  painter.save();
  const QColor fill = selected ? barColor_ : !oddEven_ ? Color() : index % 2 ? oddColor_ : evenColor_;
  painter.fillRect(rect, fill);

  TAHLineLayoutInput in;
  in.line = TLineRect::Of(rect);
  in.selected = selected;
  in.barStyle = barStyle_;
  in.alignment = alignment_;
  in.offset = offset_;
  in.hasImages = images_ != nullptr;
  in.imageSize = images_ ? images_->Size() : QSize();
  in.imageIndex = idx;
  in.imagePos = imagePos_;
  // The layout decides whether a frame is drawn, whether and where the picture goes, and the
  // rectangle left for the text.
  const TAHLineLayout layout = LayOutLine(in);

  if (layout.frame) {
    const QColor shadow = palette().color(QPalette::Dark), light = palette().color(QPalette::Light);
    // tbsRaised puts the dark palette colour top-left and the light one bottom-right; other framed
    // styles use the reverse.
    if (barStyle_ == TBarStyle::tbsRaised) Frame(painter, rect, shadow, light);
    else Frame(painter, rect, light, shadow);
  }
  if (layout.picture) images_->Draw(painter, layout.imageAt, idx);

  // A focused line that is not selected is still written in the bar font. The focus frame below,
  // however, is drawn only on a line that is both focused and selected.
  const bool bar = selected || focused;
  painter.setFont(bar ? barFont_.Font() : font());
  painter.setPen(bar ? barFont_.Color() : palette().color(QPalette::Text));
  painter.drawText(layout.text.ToQRect(), int(Horizontal(alignment_) | Qt::AlignVCenter | Qt::TextSingleLine),
                   items_->At(index));

  if (focused && selected) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect;
    focus.backgroundColor = barColor_;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
  painter.restore();
}
