#pragma once
// A level of the keyboard in and out of the editor's pad: the cells as the layout form
// hands them (one a key position, row by row) become buttons, and the buttons become one
// cell entry a key position again when the editor closes.
#include "programming/framework/keyboard/KbdPad.h"

#include <QList>

namespace KbdLevel {
// The entry of a cell under a larger button, and of a cell without any.
inline constexpr const char* kSecondKey = "second key";
inline constexpr const char* kUnused = "Unused";
inline constexpr qint64 kCoveredColour = 0x808080;

// Creates a button for every entry whose type is not -1, in cell order. Returns the
// indexes of the entries refused for want of room (or an unknown type).
QList<int> Load(KbdPad& pad, const QList<TKbdCell>& cells);

// Zooms the pad back to level 1 and rewrites the cells, one entry per cell: the first cell
// of a button takes the button; the other cells under it become "second key" entries with
// its key; a cell without a button becomes "Unused". Cells under no button or a met button
// keep the font and picture they had. Missing entries are added.
void Rewrite(KbdPad& pad, QList<TKbdCell>& cells);
} // namespace KbdLevel
