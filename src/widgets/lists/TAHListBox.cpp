/*
 * A single-selection-capable list view over its own TAHListItems model, drawn by
 * TAHListBoxDelegate, with the bar, odd and even colours, offset, alignment and images kept here
 * for painting. Selection goes through the view's selection model: single mode selects the current
 * row, while multi mode moves the current row without selecting it. Row height follows the control
 * font, the bar font and the image height, and is measured again whenever any of them changes.
 * Setters skip unchanged values and repaint only what the change affects.
 */
#include "widgets/lists/TAHListBox.h"

#include "widgets/ColorValue.h"
#include "widgets/lists/TAHListBoxDelegate.h"
#include "widgets/lists/TListImages.h"
#include "widgets/lists/core/TAHListItems.h"

#include <QEvent>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <algorithm>

namespace {
// Colour values turned into QColor by ColorValue::ToColor for the background, the odd and even
// rows and the bar font.
constexpr qint64 kListColor = 14084567;
constexpr qint64 kOddColor = 13750737;
constexpr qint64 kEvenColor = 14803425;
constexpr qint64 kBarFontColor = 255; // red
} // namespace

TAHListBox::TAHListBox(QWidget* parent)
    : QListView(parent), items_(new TAHListItems(this)), drag_(new TControlDrag(this, viewport())),
      barColor_(ColorValue::ToColor(kListColor)), oddColor_(ColorValue::ToColor(kOddColor)),
      evenColor_(ColorValue::ToColor(kEvenColor)) {
  setModel(items_);
  setItemDelegate(new TAHListBoxDelegate(this));
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont bar = font();
  bar.setPointSize(8);
  barFont_.Assign(bar, ColorValue::ToColor(kBarFontColor));
  // A change of the bar font resizes the rows and repaints the selection bar.
  barFont_.OnChange = [this] {
    AdjustItemHeight();
    RepaintSelection();
  };
  // The background goes into the palette's Base role, which Color reads back.
  SetColor(ColorValue::ToColor(kListColor));
}

TAHListBox::~TAHListBox() = default;

int TAHListBox::Count() const { return items_->Count(); }
bool TAHListBox::Sorted() const { return items_->Sorted(); }
void TAHListBox::SetSorted(bool sorted) { items_->SetSorted(sorted); }

int TAHListBox::ItemIndex() const {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return -1;
  // In single mode a current row that is not selected reports -1; in multi mode the current row
  // counts either way.
  return multiSelect_ || selectionModel()->isSelected(current) ? current.row() : -1;
}

void TAHListBox::SetItemIndex(int index) {
  // An index out of range, e.g. -1, clears every selection.
  if (index < 0 || index >= Count()) {
    selectionModel()->clear();
    return;
  }
  // Multi mode moves only the current row and leaves the selection as it was.
  const auto flags = multiSelect_ ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect;
  selectionModel()->setCurrentIndex(items_->index(index), flags);
}

bool TAHListBox::Selected(int index) const { return selectionModel()->isSelected(items_->index(index)); }

void TAHListBox::SetSelected(int index, bool selected) {
  if (index < 0 || index >= Count()) return;
  // Selecting in single mode goes through SetItemIndex so the old selection is cleared;
  // deselecting falls through to Deselect.
  if (!multiSelect_ && selected) {
    SetItemIndex(index);
    return;
  }
  selectionModel()->select(items_->index(index), selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

int TAHListBox::SelCount() const { return int(selectionModel()->selectedIndexes().size()); }

void TAHListBox::SetMultiSelect(bool multi) {
  multiSelect_ = multi;
  UpdateSelectionMode();
}

void TAHListBox::SetExtendedSelect(bool extended) {
  extendedSelect_ = extended;
  UpdateSelectionMode();
}

void TAHListBox::UpdateSelectionMode() {
  // extendedSelect_ matters only while multiSelect_ is set.
  setSelectionMode(!multiSelect_     ? QAbstractItemView::SingleSelection
                   : extendedSelect_ ? QAbstractItemView::ExtendedSelection
                                     : QAbstractItemView::MultiSelection);
}

int TAHListBox::ItemAtPos(QPoint point, bool existing) const {
  const QModelIndex index = indexAt(point);
  if (index.isValid()) return index.row();
  // Off any item: -1 when existing is set or the point lies outside the viewport; otherwise
  // Count(), e.g. 5 for a click below the last of five rows.
  return existing || !viewport()->rect().contains(point) ? -1 : Count();
}

QRect TAHListBox::ItemRect(int index) const { return visualRect(items_->index(index)); }

QColor TAHListBox::Color() const { return palette().color(QPalette::Base); }

void TAHListBox::SetColor(const QColor& color) {
  QPalette colors = palette();
  colors.setColor(QPalette::Base, color);
  setPalette(colors);
}

void TAHListBox::RepaintSelection() {
  // Without a selection there is no bar to repaint.
  if (selectionModel()->hasSelection()) viewport()->update();
}

void TAHListBox::SetBarColor(const QColor& color) {
  if (color == barColor_) return;
  barColor_ = color;
  RepaintSelection();
}

void TAHListBox::SetBarStyle(TBarStyle style) {
  if (style == barStyle_) return;
  barStyle_ = style;
  RepaintSelection();
}

void TAHListBox::SetOffset(int offset) {
  // Clamped before comparing, so 300 and 255 count as the same value.
  offset = std::clamp(offset, 0, 255);
  if (offset == offset_) return;
  offset_ = offset;
  viewport()->update();
}

void TAHListBox::SetAlignment(TLineAlign alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  viewport()->update();
}

void TAHListBox::SetImages(TListImages* images) {
  if (images == images_) return;
  // Removes both connections to the old images, the destroyed handler included.
  if (images_) disconnect(images_, nullptr, this, nullptr);
  images_ = images;
  if (images_) {
    connect(images_, &TListImages::Changed, this, &TAHListBox::AdjustItemHeight);
    connect(images_, &QObject::destroyed, this, [this] { // the pictures went: none from now on
      images_ = nullptr;
      AdjustItemHeight();
      viewport()->update();
    });
  }
  AdjustItemHeight();
  viewport()->update();
}

void TAHListBox::SetImagePos(TImagePos pos) {
  if (pos == imagePos_) return;
  imagePos_ = pos;
  // The position only shows while images are set.
  if (images_) viewport()->update();
}

void TAHListBox::SetOddEvenColors(bool on) {
  if (on == oddEven_) return;
  oddEven_ = on;
  viewport()->update();
}

void TAHListBox::SetOddColor(const QColor& color) {
  if (color == oddColor_) return;
  oddColor_ = color;
  viewport()->update();
}

void TAHListBox::SetEvenColor(const QColor& color) {
  if (color == evenColor_) return;
  evenColor_ = color;
  viewport()->update();
}

void TAHListBox::SetItemHeight(int height) {
  // Heights below 1 become 1.
  height = std::max(height, 1);
  if (height == itemHeight_) return;
  itemHeight_ = height;
  // The rows are laid out again at the new height before repainting.
  doItemsLayout();
  viewport()->update();
}

void TAHListBox::AdjustItemHeight() {
  // The height of a line of text, from the top of an accented capital to the bottom of a y:
  // the font's ascent and descent.
  const int control = QFontMetrics(font()).height();
  const int bar = QFontMetrics(barFont_.Font()).height();
  // With no images the image height counts as 0.
  SetItemHeight(AHLineHeight(control, bar, images_ ? images_->Height() : 0));
}

void TAHListBox::changeEvent(QEvent* event) {
  QListView::changeEvent(event);
  // The base handler runs first so the new font is in place before the heights are measured.
  if (event->type() == QEvent::FontChange) AdjustItemHeight();
}
