#pragma once
// The keyboard editor's block operations on a pad: copy, paste and special paste, fill
// and special fill, Multi Select's copy, cut and delete, delete and clear all, and the
// layout of the recently used keys in their window. Each returns how many buttons were
// refused for want of room; the window shows one message for each.
#include "programming/framework/keyboard/KbdClipboard.h"
#include "programming/framework/keyboard/KbdPad.h"

#include <QList>
#include <QPoint>

// A range of cells, first and last included, counted from 0.
struct KbdRange {
  int firstColumn = 0;
  int lastColumn = 0;
  int firstRow = 0;
  int lastRow = 0;
};

namespace KbdBlockEdit {
// The cells a fill selects for a source of the given type, row by row: every cell of the
// range for a Single; every other column for a Dual Horizontal, every other row for a Dual
// Vertical, both for a Quad (from the range's first); every third column from the range's
// third for a Triple Horizontal.
QList<QPoint> FillCells(int type, const KbdRange& range);
// The cells `count` pasted entries go to from a start cell: along the row, back to the start
// column on the next row after the block's last column. Cells off the grid are listed too.
QList<QPoint> PasteCells(QPoint start, int blockWidth, int count);

// The copy buffer := the one button.
void Copy(const KbdPad& pad, KbdClipboard& clipboard, int id);
// Pastes the copy buffer from the cell 3 pixels inside the target's top-left corner. A
// button covering a cell is resized to the entry's type and takes its look (and, unless
// special, its key and caption); an empty cell gets a new button (special: without key and
// caption). With `recordPasted` every pasted entry also joins the recently used keys.
int PasteAt(KbdPad& pad, KbdClipboard& clipboard, const QRect& target, bool special, bool recordPasted = false);
// Pastes onto a button: the button's properties join the recently used keys first.
int PasteOnto(KbdPad& pad, KbdClipboard& clipboard, int id, bool special);
// Fills the cells the source's type selects in the range with copies of the source; a
// different button covering a cell joins the recently used keys and goes. Special: the
// copies keep each cell's own key and caption.
int Fill(KbdPad& pad, KbdClipboard& clipboard, int sourceId, const KbdRange& range, bool special);
// Copies the range's cells in block order ("There is No Key" for a cell without a button).
void MultiCopy(const KbdPad& pad, KbdClipboard& clipboard, const KbdRange& range);
// Removes the buttons covering the range's cells, column by column; they join the
// recently used keys.
void MultiDelete(KbdPad& pad, KbdClipboard& clipboard, const KbdRange& range);
void Delete(KbdPad& pad, KbdClipboard& clipboard, int id);
void ClearAll(KbdPad& pad, KbdClipboard& clipboard);

// Lays the recently used keys out on the window's pad, newest first, each at the next cell
// (row by row) where it fits; returns how many are shown.
int ShowRecent(KbdPad& window, const QList<TButtonProps>& recentKeys);
} // namespace KbdBlockEdit
