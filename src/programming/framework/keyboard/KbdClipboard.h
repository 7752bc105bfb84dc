#pragma once
// What the keyboard editor and its window of recently used keys share for one editor
// run: the copy buffer with its block width, and the recently used keys. Nothing of it
// reaches the system clipboard or a file.
#include "programming/framework/KbdEditRequest.h"

#include <QList>

struct KbdClipboard {
  // The copy of a cell without a button, which a paste leaves as it is.
  static constexpr const char* kNoKey = "There is No Key";

  // Copies in block order (row by row, each row from its first column), fonts at their
  // level-1 size.
  QList<TButtonProps> copyBuffer;
  // Columns of the block Multi Select copied; 0 until then.
  int blockWidth = 0;
  // Every key deleted, replaced or changed, oldest first; it only grows.
  QList<TButtonProps> recentKeys;
};
