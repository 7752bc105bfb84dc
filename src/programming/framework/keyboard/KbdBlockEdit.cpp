/*
 * Performs block edits on a KbdPad against a shared KbdClipboard. Copies are taken with BaseProps,
 * so they hold level-1 font sizes, and Template rescales them to the pad's zoom when they are
 * pasted. Every button removed through Retire, and every button a paste lands on through
 * PasteOnto, is first appended to recentKeys. ShowRecent later lays that list out newest first.
 * Paste and fill return how many entries could not be placed.
 */
#include "programming/framework/keyboard/KbdBlockEdit.h"

#include "programming/framework/keyboard/KbdGeometry.h"

namespace KbdBlockEdit {
namespace {
// Marks a cell that MultiCopy found without a button.
bool IsNoKey(const TButtonProps& entry) { return entry.title == QLatin1String(KbdClipboard::kNoKey); }

// A copy entry as a button's properties at the pad's zoom level.
TButtonProps Template(const KbdPad& pad, const TButtonProps& entry) {
  TButtonProps props = entry;
  // An entry flagged as having no picture carries no image into the new button.
  if (!props.hasPicture) props.picture = QImage();
  props.font.size = pad.ShownFontSize(entry.font.size);
  return props;
}

// Records the button's level-1 properties before it goes. An unknown id does nothing.
void Retire(KbdPad& pad, KbdClipboard& clipboard, int id) {
  if (const KbdButton* button = pad.Find(id)) {
    clipboard.recentKeys << pad.BaseProps(*button);
    pad.Remove(id);
  }
}
} // namespace

QList<QPoint> FillCells(int type, const KbdRange& range) {
  // Examples: a Dual Horizontal over columns 0..5 selects columns 0, 2 and 4. A Triple Horizontal
  // over columns 0..8 starts at column 2 and selects 2, 5 and 8.
  int columnStep = 1, rowStep = 1, firstColumn = range.firstColumn;
  switch (type) {
  case KbdGeometry::DualHorizontal: columnStep = 2; break;
  case KbdGeometry::DualVertical: rowStep = 2; break;
  case KbdGeometry::Quad: columnStep = rowStep = 2; break;
  case KbdGeometry::TripleHorizontal:
    columnStep = 3;
    firstColumn += 2;
    break;
  default: break;
  }
  QList<QPoint> cells;
  for (int row = range.firstRow; row <= range.lastRow; row += rowStep)
    for (int column = firstColumn; column <= range.lastColumn; column += columnStep) cells << QPoint(column, row);
  return cells;
}

QList<QPoint> PasteCells(QPoint start, int blockWidth, int count) {
  QList<QPoint> cells;
  QPoint cell = start;
  for (int n = 0; n < count; ++n) {
    cells << cell;
    if (cell.x() == start.x() + blockWidth - 1)
      cell = QPoint(start.x(), cell.y() + 1);
    else
      cell.rx() += 1;
  }
  return cells;
}

void Copy(const KbdPad& pad, KbdClipboard& clipboard, int id) {
  if (const KbdButton* button = pad.Find(id)) clipboard.copyBuffer = {pad.BaseProps(*button)};
}

int PasteAt(KbdPad& pad, KbdClipboard& clipboard, const QRect& target, bool special, bool recordPasted) {
  const QList<TButtonProps> entries = clipboard.copyBuffer;
  // The 3-pixel offset puts the probe inside the target's first cell, past the grid line, so
  // CellAt returns that cell. cells has exactly one point per entry.
  const QList<QPoint> cells = PasteCells(pad.CellAt(target.topLeft() + QPoint(3, 3)), clipboard.blockWidth, int(entries.size()));
  int refused = 0;
  for (int n = 0; n < entries.size(); ++n) {
    const TButtonProps& entry = entries[n];
    const QPoint cell = cells[n];
    // Empty-cell markers and cells off the grid are skipped and are not counted as refused.
    if (IsNoKey(entry) || !pad.IsCell(cell.x(), cell.y())) continue;
    TButtonProps props = Template(pad, entry);
    // Clearing the key and caption means a new button gets neither. An existing button gets its
    // own back below.
    if (special) {
      props.title.clear();
      props.keyIndex = -1;
    }
    bool pasted = false;
    if (const KbdButton* covering = pad.Covering(cell.x(), cell.y())) {
      const int id = covering->id;
      if (special) {
        props.title = covering->props.title;
        props.keyIndex = covering->props.keyIndex;
      }
      // The covering button keeps its own top-left and is first resized to the entry's type. If
      // that does not fit, the button stays unchanged and the entry counts as refused.
      if (pad.Resize(id, props.buttonType)) {
        pad.SetProps(id, props);
        pasted = true;
      }
    } else {
      pasted = pad.Create(cell.x(), cell.y(), props) != 0;
    }
    if (!pasted) ++refused;
    else if (recordPasted) clipboard.recentKeys << entry;
  }
  return refused;
}

int PasteOnto(KbdPad& pad, KbdClipboard& clipboard, int id, bool special) {
  const KbdButton* button = pad.Find(id);
  // An unknown id pastes nothing and records nothing.
  if (!button) return 0;
  // The target is taken by value before the paste starts changing the pad's buttons.
  const QRect target = button->rect;
  clipboard.recentKeys << pad.BaseProps(*button);
  return PasteAt(pad, clipboard, target, special);
}

int Fill(KbdPad& pad, KbdClipboard& clipboard, int sourceId, const KbdRange& range, bool special) {
  const KbdButton* source = pad.Find(sourceId);
  if (!source) return 0;
  // The model is copied because the loop removes and creates buttons. Its font size is the shown
  // one, from which Create derives the base size.
  const TButtonProps model = source->props;
  int refused = 0;
  for (const QPoint& cell : FillCells(model.buttonType, range)) {
    if (!pad.IsCell(cell.x(), cell.y())) continue;
    const KbdButton* covering = pad.Covering(cell.x(), cell.y());
    // Cells under the source itself are skipped, so the source stays put.
    if (covering && covering->id == sourceId) continue;
    TButtonProps props = model;
    if (special) {
      props.title = covering ? covering->props.title : QString();
      props.keyIndex = covering ? covering->props.keyIndex : -1;
    }
    // The covering button goes before the copy is created, so the copy's room check no longer sees
    // it.
    if (covering) Retire(pad, clipboard, covering->id);
    if (!pad.Create(cell.x(), cell.y(), props)) ++refused;
  }
  return refused;
}

void MultiCopy(const KbdPad& pad, KbdClipboard& clipboard, const KbdRange& range) {
  QList<TButtonProps> copies;
  // Row by row, each row from its first column: the order PasteCells walks.
  for (int row = range.firstRow; row <= range.lastRow; ++row)
    for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
      if (const KbdButton* button = pad.Covering(column, row)) {
        copies << pad.BaseProps(*button);
      } else {
        TButtonProps none;
        none.title = QLatin1String(KbdClipboard::kNoKey);
        copies << none;
      }
    }
  clipboard.copyBuffer = copies;
  // Example: columns 2..4 give a width of 3, so a paste wraps to its start column after three
  // entries.
  clipboard.blockWidth = range.lastColumn - range.firstColumn + 1;
}

void MultiDelete(KbdPad& pad, KbdClipboard& clipboard, const KbdRange& range) {
  // A button spanning several cells is found at the first of them and retired once. After that,
  // Covering no longer finds it.
  for (int column = range.firstColumn; column <= range.lastColumn; ++column)
    for (int row = range.firstRow; row <= range.lastRow; ++row)
      if (const KbdButton* button = pad.Covering(column, row)) Retire(pad, clipboard, button->id);
}

void Delete(KbdPad& pad, KbdClipboard& clipboard, int id) { Retire(pad, clipboard, id); }

void ClearAll(KbdPad& pad, KbdClipboard& clipboard) {
  while (!pad.Buttons().empty()) Retire(pad, clipboard, pad.Buttons().front().id);
}

int ShowRecent(KbdPad& window, const QList<TButtonProps>& recentKeys) {
  // Clears the window first, so earlier layouts do not remain.
  window.Clear();
  // next starts at the newest entry, which is the last one appended.
  int next = int(recentKeys.size()) - 1;
  const int cells = window.Columns() * window.Rows();
  int shown = 0;
  for (int cell = 0; cell < cells && next >= 0; ++cell) {
    TButtonProps props = recentKeys[next];
    if (!props.hasPicture) props.picture = QImage();
    // An entry that does not fit at this cell is tried again at the next cell. Only a placed entry
    // advances next. The loop stops when cells or entries run out.
    if (window.Create(cell % window.Columns(), cell / window.Columns(), props)) {
      --next;
      ++shown;
    }
  }
  return shown;
}
} // namespace KbdBlockEdit
