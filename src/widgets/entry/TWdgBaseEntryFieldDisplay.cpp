// What an entry field shows and how: the display string, the selection and the caret in it,
// scrolling a text wider than the field, the painting, and the height that follows the font.
#include "widgets/entry/TWdgBaseEntryField.h"

#include "widgets/TWdgCaretPair.h"
#include "widgets/WdgCaretPainter.h"
#include "widgets/entry/TWdgEfColors.h"
#include "widgets/values/TWdgRealFieldValue.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionFrame>

namespace {
// The pixels an auto-sized field adds to its font's height: eight border heights.
constexpr int kAutoHeightExtra = 8;

bool IsControlChar(QChar c) { return c.unicode() < 32; }
} // namespace

QString TWdgBaseEntryField::GetDisplayString() const {
  QString shown = editString_;
  // Control characters show as letters: code 1 as "A".
  for (QChar& c : shown)
    if (IsControlChar(c)) c = QChar(c.unicode() + 64);
  // zdHide always hides; zdHideUntilModified hides only while neither modified mark is set.
  const bool hide = zeroDisplay_ == zdHide ||
                    (zeroDisplay_ == zdHideUntilModified && !modified_ && !everModified_);
  // The test uses hasFocus_, not the widget's focus. For example, with zeroDisplayValue_ 0, the
  // text "0.00" reads as 0 and is shown as blanks.
  if (HoldsNumber() && hide && !hasFocus_) {
    // Read as the field reads its numbers: with the regional decimal character.
    const QString stripped = GetStrippedText().trimmed();
    long double value = 0;
    if (!stripped.isEmpty() && TWdgRealFieldValue::ReadReal(stripped, RegionalSettings().DecimalChar(), value) &&
        double(value) == zeroDisplayValue_)
      shown.fill(u' ');
  }
  return shown;
}

// Text made only of blanks counts as empty.
bool TWdgBaseEntryField::IsEmpty() const { return editString_.trimmed().isEmpty(); }

void TWdgBaseEntryField::PlaceCaret() {
  setCursorPosition(options_.testFlag(efoCaretToEnd) ? int(shown_.size()) : 0);
}

void TWdgBaseEntryField::Refresh() {
  const QString shown = GetDisplayString();
  // The selection and caret are reset only when the shown text actually changes.
  if (shown != shown_) {
    const bool all = hasSelectedText();
    const int caret = caretPos_;
    shown_ = shown;
    selStart_ = selEnd_ = 0;
    if (all && IsNumericClass()) selectAll();
    else caretPos_ = IsNumericClass() ? int(shown.size()) : qMin(caret, int(shown.size()));
    // A first visible position past the new end would show nothing, so scrolling starts over.
    if (firstVisible_ > int(shown_.size())) firstVisible_ = 0;
  }
  // These run even when the text is unchanged, because they depend on the width and the focus.
  UpdateRightAligned();
  PositionCaret();
  update();
}

void TWdgBaseEntryField::UpdateRightAligned() {
  // The text is drawn flush right only while it is strictly narrower than the room; while it is,
  // scrolling is reset to 0 so the whole text is drawn.
  const int room = ClientRect().width() - textMargin_ - 1;
  rightAlignedNow_ = options_.testFlag(efoRightAlign) && TextWidth(0, int(shown_.size())) < room;
  if (rightAlignedNow_) firstVisible_ = 0;
}

// ---- selection and caret

void TWdgBaseEntryField::selectAll() {
  selStart_ = 0;
  selEnd_ = caretPos_ = int(shown_.size());
  update();
}

void TWdgBaseEntryField::deselect() {
  selStart_ = selEnd_ = caretPos_;
  update();
}

void TWdgBaseEntryField::setCursorPosition(int position) {
  // Out-of-range positions are clamped: -3 becomes 0.
  caretPos_ = qBound(0, position, int(shown_.size()));
  selStart_ = selEnd_ = caretPos_;
  PositionCaret();
  update();
}

void TWdgBaseEntryField::SetSelection(int start, int end) {
  if (end < start) return;
  const int length = int(shown_.size());
  start = qMin(start, length);
  end = qMin(end, length);
  // An empty range removes the selection; a numeric field then puts its caret at the end, since it
  // selects all or nothing.
  if (start == end) {
    deselect();
    if (IsNumericClass()) setCursorPosition(length);
    return;
  }
  // Any non-empty range on a numeric field selects the whole text.
  if (IsNumericClass()) return selectAll();
  selStart_ = start;
  selEnd_ = caretPos_ = end;
  update();
}

Qt::Alignment TWdgBaseEntryField::alignment() const {
  return (IsNumericClass() || rightAlignedNow_ ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

void TWdgBaseEntryField::SetInsertMode(bool insert) {
  insert_ = insert;
  carets_->SetInsertMode(insert);
  PositionCaret();
}

// ---- metrics

QRect TWdgBaseEntryField::ClientRect() const {
  // With a border, the client area is inset on every side by the style's frame width.
  if (borderStyle_ == TWdgBorderStyle::None) return rect();
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  return rect().adjusted(frame, frame, -frame, -frame);
}

int TWdgBaseEntryField::TextWidth(int from, int to) const {
  // An empty or reversed span measures 0.
  return to <= from ? 0 : fontMetrics().horizontalAdvance(shown_.mid(from, to - from));
}

int TWdgBaseEntryField::TextTop() const {
  return TopTextMargin(QFontMetrics(QApplication::font()).height(), fontMetrics().height(), borderStyle_,
                       ClientRect().height(), true);
}

// For example, a font 16 pixels high gives a height of 24.
int TWdgBaseEntryField::AutoHeight() const { return kAutoHeightExtra + fontMetrics().height(); }

void TWdgBaseEntryField::AdjustHeight() {
  if (!autoSize_) return;
  adjustingHeight_ = true;
  resize(width(), AutoHeight());
  adjustingHeight_ = false;
  // Layouts re-read the size hint, whose height follows AutoSize.
  updateGeometry();
}

void TWdgBaseEntryField::SetAutoSize(bool on) {
  if (on == autoSize_) return;
  autoSize_ = on;
  // Turning AutoSize on resizes the field at once; turning it off keeps the present height.
  AdjustHeight();
  updateGeometry();
}

void TWdgBaseEntryField::SetBorderStyle(TWdgBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  // The border changes ClientRect, so the height, the hint and the text layout are all redone.
  AdjustHeight();
  updateGeometry();
  Refresh();
}

void TWdgBaseEntryField::SetControlCharColor(const QColor& color) {
  if (color == controlCharColor_) return;
  controlCharColor_ = color;
  update();
}

QSize TWdgBaseEntryField::sizeHint() const {
  const int frame = width() - ClientRect().width();
  // The width is 17 "x" widths plus both frames and both margins; for example, x 7 pixels wide,
  // frames totalling 2 and margin 2 give 119+2+4 = 125.
  const int wide = fontMetrics().horizontalAdvance(u'x') * 17 + frame + 2 * textMargin_;
  return {wide, autoSize_ ? AutoHeight() : height()};
}

QSize TWdgBaseEntryField::minimumSizeHint() const {
  const int frame = width() - ClientRect().width();
  // The minimum width holds one character of the font's widest advance.
  return {fontMetrics().maxWidth() + frame + 2 * textMargin_, autoSize_ ? AutoHeight() : height()};
}

void TWdgBaseEntryField::resizeEvent(QResizeEvent* event) {
  TWdgCustomControlEx::resizeEvent(event);
  // A height set by hand (not the one the font gives) ends AutoSize.
  if (autoSize_ && !adjustingHeight_ && event->size().height() != AutoHeight()) {
    autoSize_ = false;
    updateGeometry();
  }
  if (hasFocus_) ScrollToCaret(false);
  // Whether the text is drawn flush right depends on the width, so the text is laid out again.
  Refresh();
}

void TWdgBaseEntryField::changeEvent(QEvent* event) {
  TWdgCustomControlEx::changeEvent(event);
  switch (event->type()) {
  case QEvent::EnabledChange:
    // A disabled field keeps no selection.
    if (!isEnabled()) deselect();
    ShowColors();
    break;
  case QEvent::FontChange:
    AdjustHeight();
    if (hasFocus_) ScrollToCaret(false);
    update();
    break;
  default: break;
  }
}

// ---- scrolling and the caret

bool TWdgBaseEntryField::ScrollToCaret(bool adjust) {
  if (!hasFocus_) return false;
  const int before = firstVisible_;
  if (adjust) {
    // A caret at the home position or one past it scrolls back to the start, keeping the leading
    // literals in view; a caret left of the view scrolls to itself.
    if ((caretPos_ == HomePosition() || caretPos_ == HomePosition() + 1) && firstVisible_ != 0) firstVisible_ = 0;
    else if (caretPos_ < firstVisible_) firstVisible_ = caretPos_;
  }
  UpdateRightAligned();
  const int room = ClientRect().width() - textMargin_ - 1;
  // The view then steps right one character at a time until the text up to the caret fits. For
  // example, with a room of 100, 10-pixel characters and the caret at 15, it stops at 6, where the
  // width is 90.
  while (adjust && !IsNumericClass() && !rightAlignedNow_ && firstVisible_ < caretPos_ &&
         TextWidth(firstVisible_, caretPos_) >= room)
    ++firstVisible_;
  PositionCaret();
  return firstVisible_ != before;
}

void TWdgBaseEntryField::PositionCaret() {
  if (!hasFocus_) return;
  const QRect client = ClientRect();
  const QFontMetrics metrics = fontMetrics();
  carets_->SetLineHeight(qMax(1, metrics.height()));
  // Past the end, and in numeric fields, a '0' sets the width of a block caret.
  const QChar under = caretPos_ < shown_.size() ? shown_.at(caretPos_) : QChar(u'0');
  carets_->SetCharWidth(qMax(1, metrics.horizontalAdvance(IsNumericClass() ? QChar(u'0') : under)));
  const TWdgCaret& look = *carets_->Caret();
  // A block, or a line wider than 4 pixels, shifts by a pixel, or by its own width at the right
  // edge.
  const bool wide = look.Shape() != csVertLine || look.CaretWidth() > 4;
  int x = 0;
  if (IsNumericClass()) {
    // The caret stays at the right edge; a block covers the last character.
    x = client.width() - textMargin_ - 1 - (wide ? carets_->Size().width() : 0);
  } else if (rightAlignedNow_) {
    x = client.width() - TextWidth(caretPos_, int(shown_.size())) - textMargin_ - 2 - (wide ? 1 : 0);
  } else {
    x = TextWidth(firstVisible_, caretPos_) + textMargin_ - 2 + (wide ? 1 : 0);
  }
  // Negative coordinates are clamped to the client area's edge.
  carets_->SetPosition(client.left() + qMax(0, x), client.top() + qMax(0, TextTop()));
  update();
}

// ---- painting

void TWdgBaseEntryField::ShowColors() {
  // The palette carries the disabled and highlight pairs for others to read; painting takes
  // every colour from the pairs.
  QPalette colors = palette();
  colors.setColor(QPalette::Disabled, QPalette::Base, colors_->Disabled().BackColor());
  colors.setColor(QPalette::Disabled, QPalette::Text, colors_->Disabled().TextColor());
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    colors.setColor(group, QPalette::Highlight, colors_->Highlight().BackColor());
    colors.setColor(group, QPalette::HighlightedText, colors_->Highlight().TextColor());
  }
  setPalette(colors);
  update();
}

void TWdgBaseEntryField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool enabled = isEnabled();
  // An invalid mark shows only on an enabled field; the Active Base colour is used even when the
  // window is inactive.
  const QColor back = !enabled  ? colors_->Disabled().BackColor()
                      : invalid_ ? colors_->Error().BackColor()
                                 : palette().color(QPalette::Active, QPalette::Base);
  painter.fillRect(rect(), back);
  if (borderStyle_ == TWdgBorderStyle::Single) {
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, this);
  }
  const QRect client = ClientRect();
  // Clipping keeps scrolled text off the frame; text past the right edge is cut.
  painter.setClipRect(client);
  PaintText(painter, client);
  if (caretOn_ && hasFocus_ && enabled) PaintCaret(painter, *carets_);
}

void TWdgBaseEntryField::PaintText(QPainter& painter, const QRect& client) {
  const bool enabled = isEnabled();
  const QColor text = !enabled  ? colors_->Disabled().TextColor()
                      : invalid_ ? colors_->Error().TextColor()
                                 : palette().color(QPalette::Active, QPalette::Text);
  const QColor selectedText = colors_->Highlight().TextColor();
  const QColor selectedBack = colors_->Highlight().BackColor();
  // The selection is drawn only while the field is enabled and focused.
  const bool selection = enabled && hasFocus_ && hasSelectedText();
  const int end = int(shown_.size());
  const int baseline = client.top() + TextTop() + fontMetrics().ascent();
  painter.setFont(font());
  if (IsNumericClass()) {
    // A numeric field draws its whole text as one run against the right edge, all selected or
    // none, ignoring firstVisible_.
    int x = client.left() + client.width() - textMargin_ - 1 - TextWidth(0, end);
    PaintRun(painter, x, baseline, 0, end, selection ? selectedText : text, selectedBack, selection);
    return;
  }
  int x = client.left() + (rightAlignedNow_ ? client.width() - TextWidth(0, end) - textMargin_ - 1 : textMargin_ - 1);
  // Control characters are coloured only while the shown text lines up with the edit string, which
  // zero blanking keeps.
  const bool edited = editString_.size() == shown_.size();
  for (int from = rightAlignedNow_ ? 0 : firstVisible_; from < end;) {
    // A run of one kind: control characters or not, selected or not.
    const auto kindAt = [&](int i) {
      const bool control = edited && enabled && IsControlChar(editString_.at(i));
      const bool selected = selection && i >= selStart_ && i < selEnd_;
      // Kinds 0 to 3: a selected control character is 3, a plain one 2.
      return int(control) * 2 + int(selected);
    };
    const int kind = kindAt(from);
    int to = from + 1;
    while (to < end && kindAt(to) == kind) ++to;
    const bool control = kind & 2, selected = kind & 1;
    // The control colour wins over the selected-text colour, but a selected control run still gets
    // the selection background.
    const QColor ink = control ? controlCharColor_ : selected ? selectedText : text;
    PaintRun(painter, x, baseline, from, to, ink, selectedBack, selected);
    from = to;
  }
}

void TWdgBaseEntryField::PaintRun(QPainter& painter, int& x, int baseline, int from, int to, const QColor& text,
                                  const QColor& back, bool opaque) {
  const QString run = shown_.mid(from, to - from);
  const QFontMetrics metrics = fontMetrics();
  const int wide = metrics.horizontalAdvance(run);
  if (opaque) painter.fillRect(QRect(x, baseline - metrics.ascent(), wide, metrics.height()), back);
  painter.setPen(text);
  painter.drawText(x, baseline, run);
  // x is passed by reference, so the next run starts where this one ends.
  x += wide;
}
