#pragma once
// Holds a table's redraw lock for a scope, also when an event handler throws: what changes
// inside is painted once, when the last lock ends.
#include "widgets/table/TWdgTable.h"

class TWdgTableRedrawLock {
public:
  explicit TWdgTableRedrawLock(TWdgTable& table) : table_(table) { table_.EnableRedraw(false); }
  ~TWdgTableRedrawLock() { table_.EnableRedraw(true); }
  TWdgTableRedrawLock(const TWdgTableRedrawLock&) = delete;
  TWdgTableRedrawLock& operator=(const TWdgTableRedrawLock&) = delete;

private:
  TWdgTable& table_;
};
