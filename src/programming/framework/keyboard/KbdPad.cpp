/*
 * Keeps buttons on a grid in which each step is a cell plus one grid line. It handles placement,
 * moving, resizing and zoom. Buttons stay in creation order, and a later one wins where ButtonAt
 * finds several. Create, Resize and Move all go through HasRoom, which tests five sample points
 * rather than full overlap. Zooming scales every pixel measure, while baseFontSize keeps level-1
 * sizes. focus_ follows the last button created, resized or moved.
 */
#include "programming/framework/keyboard/KbdPad.h"

#include "programming/framework/keyboard/KbdGeometry.h"

#include <algorithm>

KbdPad::KbdPad(int columns, int rows, QSize cell) : columns_(columns), rows_(rows), cell_(cell) {}

QSize KbdPad::GridSize() const {
  if (fixedGrid_) return *fixedGrid_;
  // Example: 10 columns of 50-pixel cells with a 3-pixel line give a width of 530.
  return QSize(columns_ * (cell_.width() + line_), rows_ * (cell_.height() + line_));
}

QPoint KbdPad::CellOrigin(int column, int row) const {
  return QPoint(column * (cell_.width() + line_), row * (cell_.height() + line_));
}

QPoint KbdPad::CellAt(QPoint point) const {
  // Division floors, so x = -1 maps to column -1, which IsCell rejects, rather than to column 0.
  const auto floorDiv = [](int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); };
  return QPoint(floorDiv(point.x(), cell_.width() + line_), floorDiv(point.y(), cell_.height() + line_));
}

bool KbdPad::IsCell(int column, int row) const {
  return column >= 0 && column < columns_ && row >= 0 && row < rows_;
}

std::optional<QSize> KbdPad::ButtonSize(int type) const { return KbdGeometry::ButtonSize(type, cell_, line_); }

const KbdButton* KbdPad::Find(int id) const {
  const auto found = std::find_if(buttons_.begin(), buttons_.end(), [id](const KbdButton& b) { return b.id == id; });
  return found == buttons_.end() ? nullptr : &*found;
}

KbdButton* KbdPad::FindMutable(int id) { return const_cast<KbdButton*>(Find(id)); }

const KbdButton* KbdPad::ButtonAt(QPoint point) const {
  // The button created last lies on top.
  for (auto b = buttons_.rbegin(); b != buttons_.rend(); ++b)
    if (b->rect.contains(point)) return &*b;
  return nullptr;
}

// Hit-tests a point 2 pixels inside the cell's top-left corner.
const KbdButton* KbdPad::Covering(int column, int row) const { return ButtonAt(CellOrigin(column, row) + QPoint(2, 2)); }

bool KbdPad::HasRoom(const QRect& rect, int except) const { return InTheWay(rect, except).None(); }

KbdPad::Obstacles KbdPad::InTheWay(const QRect& rect, int except) const {
  Obstacles found;
  const QSize grid = GridSize();
  // The far-edge tests use left+width, so a button ending exactly at the grid's edge fits.
  found.outside = rect.left() < 0 || rect.top() < 0;
  found.pastRight = grid.width() < rect.left() + rect.width();
  found.pastBottom = grid.height() < rect.top() + rect.height();
  const int l = rect.left();
  const int t = rect.top();
  const int w = rect.width();
  const int h = rect.height();
  // The probes sit 5 pixels in from the rect's corners, plus one near the top middle. A 50x50 rect
  // at the origin probes (45,5), (5,45), (45,45), (5,5) and (20,5).
  const QPoint probes[] = {{l + w - 5, t + 5}, {l + 5, t + h - 5}, {l + w - 5, t + h - 5}, {l + 5, t + 5}, {l + w / 2 - 5, t + 5}};
  for (const KbdButton& other : buttons_) {
    // except lets Resize and Move ignore the button being checked.
    if (other.id == except) continue;
    for (const QPoint& probe : probes)
      if (other.rect.contains(probe)) {
        found.buttons.push_back(other.id);
        // Each obstacle is listed once, however many probes hit it.
        break;
      }
  }
  return found;
}

int KbdPad::Create(int column, int row, const TButtonProps& props) {
  const std::optional<QSize> size = ButtonSize(props.buttonType);
  if (!size) return 0;
  const QRect rect(CellOrigin(column, row), *size);
  if (!HasRoom(rect)) return 0;
  KbdButton button;
  button.id = nextId_++;
  button.rect = rect;
  button.props = props;
  // props.font.size is taken as the size shown at the current zoom, and the level-1 size is
  // derived from it.
  button.baseFontSize = BaseFontSize(props.font.size);
  buttons_.push_back(button);
  focus_ = button.id;
  return button.id;
}

bool KbdPad::Resize(int id, int type) {
  KbdButton* button = FindMutable(id);
  const std::optional<QSize> size = ButtonSize(type);
  if (!button || !size) return false;
  // Resizing keeps the button's top-left and changes only its extent.
  const QRect rect(button->rect.topLeft(), *size);
  if (!HasRoom(rect, id)) return false;
  button->rect = rect;
  button->props.buttonType = type;
  focus_ = id;
  return true;
}

bool KbdPad::CanMove(int id, int column, int row) const {
  const KbdButton* button = Find(id);
  if (!button || !IsCell(column, row)) return false;
  // A key of one cell's size is checked too: the grid line right of or below a key lies in
  // the key's cell but outside the key, so a drop there would land on it.
  return HasRoom(QRect(CellOrigin(column, row), button->rect.size()), id);
}

bool KbdPad::Move(int id, int column, int row) {
  if (!CanMove(id, column, row)) return false;
  FindMutable(id)->rect.moveTopLeft(CellOrigin(column, row));
  focus_ = id;
  return true;
}

std::optional<QPoint> KbdPad::DropCell(int id, QPoint point) const {
  // A drop point on any other button is refused, even if the cell under it would have room.
  for (const KbdButton& other : buttons_)
    if (other.id != id && other.rect.contains(point)) return std::nullopt;
  const QPoint cell = CellAt(point);
  if (!CanMove(id, cell.x(), cell.y())) return std::nullopt;
  return cell;
}

int KbdPad::OtherAt(int id, QPoint point) const {
  for (const KbdButton& other : buttons_)
    if (other.id != id && other.rect.contains(point)) return other.id;
  return 0;
}

void KbdPad::SetProps(int id, const TButtonProps& props) {
  KbdButton* button = FindMutable(id);
  if (!button) return;
  // Position and size stay as they were. PasteAt resizes before it calls this.
  const QRect rect = button->rect;
  button->props = props;
  button->baseFontSize = BaseFontSize(props.font.size);
  button->rect = rect;
}

std::optional<KbdButton> KbdPad::Remove(int id) {
  const auto found = std::find_if(buttons_.begin(), buttons_.end(), [id](const KbdButton& b) { return b.id == id; });
  if (found == buttons_.end()) return std::nullopt;
  KbdButton removed = *found;
  buttons_.erase(found);
  // Focus is dropped if it was on the removed button.
  if (focus_ == id) focus_ = 0;
  return removed;
}

void KbdPad::Clear() {
  buttons_.clear();
  focus_ = 0;
}

void KbdPad::Scale(int numerator, int denominator) {
  // The 1LL widening keeps value * numerator from overflowing int.
  const auto scale = [&](int value) { return KbdGeometry::RoundRatio(1LL * value * numerator, denominator); };
  cell_ = QSize(scale(cell_.width()), scale(cell_.height()));
  line_ = scale(line_);
  for (KbdButton& b : buttons_) {
    // Each edge measure is scaled separately, with halves to even. Since ZoomIn doubles, a later
    // halving of those values is exact.
    b.rect = QRect(scale(b.rect.left()), scale(b.rect.top()), scale(b.rect.width()), scale(b.rect.height()));
    b.props.font.size = scale(b.props.font.size);
  }
}

bool KbdPad::ZoomIn() {
  // There is no zoom past kMaxZoom, and none on a fixed grid.
  if (zoom_ >= kMaxZoom || fixedGrid_) return false;
  Scale(2, 1);
  ++zoom_;
  return true;
}

bool KbdPad::ZoomOut() {
  if (zoom_ <= 1) return false;
  Scale(1, 2);
  --zoom_;
  return true;
}

// base = shown / 2^(zoom-1), halves to even: at zoom 3, 18 becomes 4.5, which rounds to 4.
int KbdPad::BaseFontSize(int shownSize) const { return KbdGeometry::RoundRatio(shownSize, 1LL << (zoom_ - 1)); }

// Example: at level 3, a base size of 10 is shown as 40.
int KbdPad::ShownFontSize(int baseSize) const { return baseSize << (zoom_ - 1); }

TButtonProps KbdPad::BaseProps(const KbdButton& button) const {
  TButtonProps props = button.props;
  // Swaps in the level-1 font size, which copies, recent keys and the cell list keep.
  props.font.size = button.baseFontSize;
  return props;
}
